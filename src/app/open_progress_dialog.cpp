/*
 * Shows the progress of reading a file in a modal Qt dialog while the reader keeps the calling
 * thread busy. The window stays alive because progress, status and cancel calls also pump the
 * event loop, at limited intervals. The newest instance is the active one and remembers the one
 * before it, so nested dialogs must be destroyed innermost first.
 */
#include "app/open_progress_dialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"

namespace {

OpenProgressDialog* gActive = nullptr;

// "Loading files": the dialog's title until the file group names its step.
constexpr int kLoadingTitle = 3041;

// Often enough that the window answers at once, rarely enough that reading goes on.
constexpr qint64 kPumpEveryMs = 40;

}  // namespace

OpenProgressDialog::OpenProgressDialog(const QString& fileName)
    : m_fileName(fileName), m_title(QStringFromString8(GetLangText(kLoadingTitle))), m_outer(gActive) {
    gActive = this;
    m_dialog = new QProgressDialog();
    m_dialog->setRange(0, 100);
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    // On reaching 100 the dialog would otherwise reset and hide itself, although the open may
    // still be going on.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumWidth(420);
    ShowText();
    m_dialog->setValue(0);
    m_dialog->show();
    m_dialog->raise();
    // Drawn before the first byte is read.
    Pump(true);
}

OpenProgressDialog::~OpenProgressDialog() {
    if (gActive == this) gActive = m_outer;
    delete m_dialog;
}

OpenProgressDialog* OpenProgressDialog::Active() { return gActive; }

void OpenProgressDialog::ShowText() {
    if (m_dialog == nullptr) return;
    QString text = m_title.isEmpty() ? m_fileName : m_title + QStringLiteral(": ") + m_fileName;
    if (!m_status.isEmpty()) text += QLatin1Char('\n') + m_status;
    m_dialog->setLabelText(text);
    m_dialog->setWindowTitle(m_title);
}

void OpenProgressDialog::ShowProgress(int, int, int percentOfFile) { SetFilePercent(percentOfFile); }

void OpenProgressDialog::SetFilePercent(int percent) {
    // The base class field keeps the raw number while the bar gets it clamped: 130 is kept as 130
    // and shown as 100.
    filePercent = percent;
    percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    // On a modal dialog setValue processes events itself, so an unchanged value is skipped.
    if (m_dialog != nullptr && percent != m_dialog->value()) m_dialog->setValue(percent);
    Pump(false);
}

void OpenProgressDialog::SetTitle(const String8& text) {
    m_title = QStringFromString8(text);
    ShowText();
}

void OpenProgressDialog::SetStatus(const String8& text) {
    m_status = QStringFromString8(text);
    ShowText();
    Pump(false);
}

bool OpenProgressDialog::IsCancelled() {
    // Pumping first lets a waiting click on Cancel arrive before the question is answered.
    Pump(false);
    if (m_dialog != nullptr && m_dialog->wasCanceled()) m_cancelled = true;
    return m_cancelled;
}

void OpenProgressDialog::Pump(bool now) {
    if (!now && m_sincePump.isValid() && m_sincePump.elapsed() < kPumpEveryMs) return;
    // Restarted before the events run, so a call back into Pump(false) from a handler returns at
    // once while the interval lasts.
    m_sincePump.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
