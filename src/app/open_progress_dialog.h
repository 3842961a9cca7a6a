#pragma once
// The progress of opening a large record file: a progress dialog shown before the reading
// starts, kept drawn and answering while the reader reports its blocks (events are pumped
// a few times a second), with a Cancel button that stops the reading. Application-modal:
// the other windows take no input meanwhile, and a document open asked for then (a file
// handed over by a second start) waits until this one has ended.

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

#include "core/base/progress_dialog.h"

class QProgressDialog;

class OpenProgressDialog : public ProgressDialog {
public:
    // Files of at least this many bytes are opened with the dialog.
    static constexpr int64_t kShownFromBytes = int64_t(8) << 20;

    explicit OpenProgressDialog(const QString& fileName);
    ~OpenProgressDialog() override;
    OpenProgressDialog(const OpenProgressDialog&) = delete;
    OpenProgressDialog& operator=(const OpenProgressDialog&) = delete;

    void ShowProgress(int done, int total, int percentOfFile) override;
    void SetFilePercent(int percent) override;
    void SetTitle(const String8& text) override;
    void SetStatus(const String8& text) override;
    bool IsCancelled() override;

    // The dialog of the open under way, or null.
    static OpenProgressDialog* Active();
    QProgressDialog* dialog() const { return m_dialog; }

private:
    void ShowText();
    void Pump(bool now);

    QProgressDialog* m_dialog = nullptr;  // owned
    QElapsedTimer m_sincePump;
    QString m_fileName;
    QString m_title;
    QString m_status;
    bool m_cancelled = false;
    OpenProgressDialog* m_outer = nullptr;
};
