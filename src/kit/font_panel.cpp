/*
 * Keeps one shared font dialog and redirects it to the latest caller. The guarded pointer becomes
 * null when the dialog is destroyed with its parent.
 */
#include "kit/font_panel.h"

#include <QFontDialog>
#include <QPointer>

namespace {

QPointer<QFontDialog>& Shared() {
    static QPointer<QFontDialog> dialog;
    return dialog;
}

}  // namespace

void FontPanel::orderFront(QWidget* window, const QFont& font, std::function<void(const QFont&)> onChange) {
    QPointer<QFontDialog>& dialog = Shared();
    // Deleting clears the guarded pointer, so the next test builds a dialog for the new window.
    if (dialog != nullptr && dialog->parentWidget() != window) delete dialog.data();
    if (dialog == nullptr) {
        // Changes apply as they are chosen, as the panel has no OK button.
        dialog = new QFontDialog(window);
        dialog->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        dialog->setModal(false);
    }
    // The previous receiver is dropped before the new font is set, so preselecting it never
    // reaches the earlier caller.
    dialog->disconnect(dialog, &QFontDialog::currentFontChanged, nullptr, nullptr);
    {
        const QSignalBlocker quiet(dialog.data());
        dialog->setCurrentFont(font);
    }
    QObject::connect(dialog, &QFontDialog::currentFontChanged, dialog, std::move(onChange));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QFontDialog* FontPanel::panel() { return Shared().data(); }
