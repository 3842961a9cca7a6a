#pragma once
// KovaldiDocument: one open collection. It is bound to one games tab of the core, reads
// and saves through the tab's file group, drives the tab with a 0.25 s idle timer and is the
// target of every menu command that does not belong to the application. The three
// subclasses differ only in the type of tab they bind to. Main thread only.
//
// Closing keeps one order: the window's main view goes first (its observers sit in the
// tab's rings), then the tab leaves the registry, then the games are freed, and the
// document's hold on the core goes last.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "app/main_view.h"

class CgComputerPlay;
class DocumentEngines;
class GamesTab;
class KovaldiWindowController;
class Node;
class QAction;
class QPrinter;
class QTimer;
class QWidget;

// What a save writes: the document's own file, or a new one.
enum class SaveOperation { Save, SaveAs };

class KovaldiDocument : public QObject {
public:
    KovaldiDocument();
    // Runs the cleanup if nothing did before.
    ~KovaldiDocument() override;

    // Acquires the core and binds to a tab; false when the core does not run (the
    // document must then be deleted without being shown).
    bool init();
    virtual int tabType() const;

    GamesTab* tab() const { return m_tab; }
    void setTab(GamesTab* tab);
    MainView* gamesWithBoard() const { return m_gamesWithBoard; }
    // Also tells the view its document; null when the window goes.
    void setGamesWithBoard(MainView* view);

    // ----- Life -----
    void makeWindowControllers();
    void showWindows();
    KovaldiWindowController* windowController() const { return m_windowController; }
    void close();
    void cleanup();
    void appWillTerminateNotification();
    bool isClosed() const { return m_tab == nullptr && m_initialised; }

    // ----- Files -----
    // A large file is read with a progress dialog that can stop the reading: the open
    // then fails and openCancelled() tells why.
    bool readFromURL(const QString& path, const QString& type);
    bool openCancelled() const { return m_openCancelled; }
    bool writeToURL(const QString& path, const QString& type);
    bool writeToURLForSaveOperation(const QString& path, const QString& type, SaveOperation operation,
                                    const QString& originalPath);
    bool revertToContentsOfURL(const QString& path, const QString& type);
    // Not used for files: error -4, no data.
    QByteArray dataOfType(const QString& type, int* error);
    // Not used for files: error -4, answers true.
    bool readFromData(const QByteArray& data, const QString& type, int* error);
    bool documentCanBeSaved() const;
    bool documentCanBeSavedAs() const;
    void beforeFileSave();
    void setDirty(bool dirty);
    bool isDocumentEdited() const { return m_changed; }
    QString fileURL() const { return m_fileURL; }
    void setFileURL(const QString& path);
    QString fileType() const { return m_fileType; }
    void setFileType(const QString& type) { m_fileType = type; }
    // The file's name, or "Untitled" and a number.
    QString displayName() const;
    void setUntitledNumber(int number) { m_untitledNumber = number; }

    // The standard save, save-as and revert of the menus; false when nothing was done.
    bool saveDocument();
    bool saveDocumentAs();
    bool revertDocumentToSaved();
    // A changed document asks whether to save it first; false when the user cancels.
    bool canCloseDocument();

    // ----- Timer -----
    void startTimer();
    void stopTimer();
    void onIdle();
    bool timerRunning() const;
    // The idle timer's tick for the document it was started for.
    static void DocumentTimerCallback(KovaldiDocument* document);

    // ----- Current node -----
    void setNode(Node* node);
    void refresh();

    // ----- The main view -----
    void refreshBoard();
    void refreshLayout();
    void layoutPanes(long flags);
    bool isPaneVisible(int pane) const;
    QWidget* viewOfPane(int pane) const;
    QWidget* documentWindow() const;
    QWidget* windowForSheet() const { return documentWindow(); }

    // ----- Commands -----
    void menuCommand(QAction* sender);
    static bool isAppCommand(int id);
    void executeAppCmd(int id, QAction* sender);
    static bool isUICommand(int id);
    static bool isBookViewCommand(int id);
    bool performStandardMacCommand(int id, QAction* sender);
    bool validateMenuItem(QAction* item);
    bool validateToolbarItem(QAction* item);
    bool startNewGameInCollection(QAction* sender);
    // Edit › Paste outside a text field: the clipboard's SGF text as new games of the
    // tab, the first of them shown; the number of games added.
    int pasteGames();
    void performAbout();
    // Prints the board on the printer; false without a board to print.
    bool printOperationWithSettings(QPrinter* printer);
    bool runPageLayout();
    bool printDocument();

    // ----- Alerts and engines -----
    // The answer to the core message of that id, shown as a sheet: 1000 the first button.
    // Nothing when the message is no longer queued (its tab went).
    void alertDidEnd(int returnCode, uint64_t alertId);
    void computeHint();
    // The engine controllers for Black, White and hints; null after cleanup.
    CgComputerPlay* computerPlayBlack() const;
    CgComputerPlay* computerPlayWhite() const;
    CgComputerPlay* computerPlayHint() const;
    DocumentEngines* engines() const { return m_engines.get(); }
    // Without a main view the request waits for the next setNode.
    void startActivityIndicatorFor(int player);
    void stopActivityIndicators();
    // What became of the score of the finished game the colour's engine is asked for, in
    // the place of its clock; colour 0 or an empty text: nothing.
    void showScoreStatusFor(int color, const QString& text);
    int pendingActivityIndicator() const { return m_playerToStartActivityIndicatorFor; }

private:
    GamesTab* m_tab = nullptr;  // the registry's, not owned
    bool m_initialised = false;
    bool m_coreHeld = false;
    bool m_openCancelled = false;
    QTimer* m_timer = nullptr;
    int m_playerToStartActivityIndicatorFor = 0;
    QPointer<MainView> m_gamesWithBoard;
    KovaldiWindowController* m_windowController = nullptr;  // owned
    std::unique_ptr<DocumentEngines> m_engines;
    std::unique_ptr<QPrinter> m_printer;
    QString m_fileURL;
    QString m_fileType;
    int m_untitledNumber = 1;
    bool m_changed = false;
};

class KovaldiDocument_Problems : public KovaldiDocument {
public:
    int tabType() const override;
};

class KovaldiDocument_Library : public KovaldiDocument {
public:
    int tabType() const override;
};

class KovaldiDocument_Matching : public KovaldiDocument {
public:
    int tabType() const override;
};

// The document that shows a tab (the tab's document reference); null when none.
KovaldiDocument* DocumentOfTab(const GamesTab* tab);
