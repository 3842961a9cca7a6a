#pragma once
// The data the application ships, opened through the real menus of a fresh start: the
// fixture of those tests (a new user's home, the build's resources) and what they share.

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "app_test_fixture.h"
#include "kit/file_panels.h"
#include "library_records.h"
#include "support/temp_folder.h"

class KovaldiDocument;
class KovaldiDocumentController;
class Node;
class QTableView;

constexpr int kProLibraryItem = 4531;
constexpr int kJosekiDictionaryItem = 4529;
constexpr int kJosekiLibraryItem = 4503;      // the whole board
constexpr int kAroundLastMoveItem = 4504;
constexpr int kJosekiMatchingModeItem = 3210;  // View > Mode > Joseki Matching
constexpr int kMatchingWindowItem = 4896;
constexpr int kSaveSelectedGamesItem = 4248;
constexpr int kCloseItem = 4535;

// The opening searched: the first three moves of a title game of the records.
constexpr char kOpeningGame[] = "/usr/share/goban/M-70-6.sgf";
constexpr int kOpeningMoves = 3;

std::string BuiltResources();

// Answers the save panel with one path.
class SavePanelAnswer : public FilePanels {
public:
    explicit SavePanelAnswer(std::string path) : m_path(std::move(path)) { SetFilePanels(this); }
    ~SavePanelAnswer() override { SetFilePanels(nullptr); }
    QStringList ChooseFilesToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseSavePath(QWidget*, const QString&, const QString&, const QString&) override {
        return QString::fromStdString(m_path);
    }
    QString ChooseFolder(QWidget*, const QString&) override { return {}; }

private:
    std::string m_path;
};

KovaldiDocument* DocumentOfType(KovaldiDocumentController& controller, int type);

// The count beside the games search field of a document's window.
QString ShownGameCount(KovaldiDocument* document);

QTableView* GamesTable(KovaldiDocument* document);

std::string Comment(Node* node);

// A player's games, wins and losses.
struct PlayerCount {
    int games = 0, wins = 0, losses = 0;
    bool operator==(const PlayerCount&) const = default;
};
// As the records give them, each game counted once.
std::map<std::string, PlayerCount> PlayerCountsOf(const std::vector<const RecordGame*>& games);
// As a document's players table lists them.
std::map<std::string, PlayerCount> ListedPlayerCounts(KovaldiDocument* document);

class ShippedDataTest : public AppTest {
protected:
    TempFolder m_files;

    void SetUp() override;
    void TearDown() override;

    // A new user: a home folder of its own (the settings folder is fresh anyway).
    void StartWithFreshHome();

private:
    TempFolder m_freshHome;
    std::string m_home;

protected:

    // Every game of the document's list selected and saved through File > Save Selected
    // Games; the games of the file written.
    std::vector<RecordGame> SaveEveryListedGame(KovaldiDocument* document);
    int m_saves = 0;

    // A real game of the records at a move, in its own window.
    KovaldiDocument* OpenAtMove(const char* path, int moves);
};
