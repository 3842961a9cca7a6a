#pragma once
// The open and save panels. The application asks through this interface; the standard
// one shows the platform's file dialogs, and tests install their own answers.

#include <QString>
#include <QStringList>

class QWidget;

class FilePanels {
public:
    virtual ~FilePanels() = default;
    // The files chosen to open; empty when cancelled.
    virtual QStringList ChooseFilesToOpen(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The path to save to; empty when cancelled.
    virtual QString ChooseSavePath(QWidget* parent, const QString& title, const QString& suggested,
                                   const QString& filter) = 0;
    // A folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title) = 0;
};

// The panels in use: the platform's dialogs unless another set was installed.
FilePanels& CurrentFilePanels();
// Installs a set (not owned) in place of the platform's; null goes back to those.
void SetFilePanels(FilePanels* panels);
