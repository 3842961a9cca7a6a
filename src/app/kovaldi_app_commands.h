#pragma once
// The application-level commands that open new documents: a folder of game records as a
// new collection, the library, the problems and the joseki dictionary, and a new game in
// a new window.

#include <QString>

class KovaldiDocument;
class QAction;

class KovaldiAppCommands {
public:
    static void openFolder();
    static void openProLibrary();
    static void openProblems();
    static void openJosekiDictionary();
    static void newGameInNewWindow(QAction* sender);
    // The folder panel's end: the chosen folder (empty: cancelled).
    // The folder's game files in a new untitled window; that document, or null.
    static KovaldiDocument* OpenFolderPanelEnded(const QString& folder);
};
