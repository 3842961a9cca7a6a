/*
 * Answers file and folder questions with standard dialogs unless a replacement is installed.
 * Callers ask CurrentFilePanels each time, so a replacement takes effect at the next call.
 */
#include "kit/file_panels.h"

#include <QFileDialog>

#include "kit/modal_loop.h"

namespace {

class DialogFilePanels : public FilePanels {
public:
    QStringList ChooseFilesToOpen(QWidget* parent, const QString& title, const QString& filter) override {
        // The scope object lives until the dialog has returned, covering its whole nested event
        // loop.
        ModalLoopScope modal;
        return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
    }
    QString ChooseSavePath(QWidget* parent, const QString& title, const QString& suggested,
                           const QString& filter) override {
        ModalLoopScope modal;
        return QFileDialog::getSaveFileName(parent, title, suggested, filter);
    }
    QString ChooseFolder(QWidget* parent, const QString& title) override {
        ModalLoopScope modal;
        return QFileDialog::getExistingDirectory(parent, title);
    }
};

// Not owned: whoever installs a set must uninstall it before destroying it.
FilePanels* gInstalled = nullptr;

}  // namespace

FilePanels& CurrentFilePanels() {
    static DialogFilePanels dialogs;
    return gInstalled != nullptr ? *gInstalled : dialogs;
}

void SetFilePanels(FilePanels* panels) { gInstalled = panels; }
