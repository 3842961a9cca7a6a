// The times of a record are the record's: opened, stepped through, looked at in the games
// list and saved with no game running, a record is written back with every BL, WL, OB and
// OW as it was read, and nothing is marked changed. A move made just after the mover's time
// ran out, in a game played on the document's own clock, is saved so that the file opened
// again still has the mover out of time. Done as a user does it: real files opened, the
// keys, the menus, clicks on the games list, File ▸ Save.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/games_and_board_view.h"
#include "app/mg_list_view.h"
#include "core/base/clock.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/kv_time_record.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"
#include "record/record_test_support.h"

namespace times_as_read {

using namespace fake_engine_game;

constexpr int kSave = 4911;
constexpr int kVisitedBack = 4331;
constexpr int kVisitedForward = 4332;
constexpr int kTextWhiteOutOfTime = 6791;

// A GTP engine whose genmove waits for a line on the pipe beside it ($0.go), then answers
// with its argument.
const char* const kAnswererScript = R"sh(#!/bin/sh
while read -r id cmd rest; do
  case "$cmd" in
    name) printf '=%s Answerer\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove) read -r go < "$0.go"; printf '=%s %s\n\n' "$id" "$1" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

// Lets the engine answer; false while it does not wait on its pipe.
bool ReleaseAnswer(const std::string& pipe) {
    const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) return false;
    const bool written = write(fd, "go\n", 3) == 3;
    close(fd);
    return written;
}

class TimesAsReadTest : public FakeEngineGameTest {
protected:
    static GameContest& Contest(KovaldiDocument* document) { return document->tab()->Record(); }
    static QString ClockShown(KovaldiDocument* document, int color) {
        CgPlayerView* view = document->gamesWithBoard()->playerView();
        return (color == 1 ? view->blackTimeLeft() : view->whiteTimeLeft())->text();
    }
    static void CloseDocument(KovaldiDocument* document) {
        Contest(document).StopClock();
        Settle();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
};

// The games of an SGF text as the application's writer writes them, one after the other,
// so that a save that changes nothing writes exactly these bytes.
std::string AsWritten(const std::string& sgf) {
    std::vector<Node*> games = record_test::ReadText(sgf);
    std::string text;
    for (Node* game : games) text += record_test::WriteText(game);
    record_test::FreeGames(games);
    return text;
}

// Records with times a clock would write otherwise (run out in hundredths, a time left
// within a tenth of 0 on the root), each followed by a second game for the games list. The
// side to move at the end, or on the root, is the one whose time would be kept.
TEST_F(TimesAsReadTest, NoClockRanSoEveryTimeIsWrittenAsRead) {
    ASSERT_NE(Launch(), nullptr);
    const char* const kOtherGame = "(;GM[1]FF[4]SZ[9]KM[6.5]BL[300]WL[300];B[ee]BL[290]WL[-0.01])";
    struct Record {
        const char* name;
        const char* game;
    };
    const Record records[] = {
        {"both times on every node, Black's run out on the last",
         "(;GM[1]FF[4]SZ[9]KM[6.5]BL[60]WL[60];B[cc]BL[55]WL[60];W[gg]BL[-0.05]WL[58])"},
        {"Black's time run out on a node above the last",
         "(;GM[1]FF[4]SZ[9]KM[6.5]BL[60]WL[60];B[cc]BL[-0.05];W[gg]WL[58])"},
        {"White's run out in milliseconds", "(;GM[1]FF[4]SZ[9]KM[6.5]BL[60]WL[60];B[cc]BL[55];W[gg]WL[-0.003];B[ee]BL[50])"},
        {"a time left within a tenth of 0 on the root, Black to move there",
         "(;GM[1]FF[4]SZ[9]KM[6.5]BL[0.04]WL[60];B[cc]BL[-1.2];W[gg]WL[58])"},
        {"an overtime period",
         "(;GM[1]FF[4]SZ[9]KM[6.5]TM[600]OM[5]OP[30]BL[10]WL[10];B[cc]BL[25.5]OB[4];W[gg]WL[-0.02]OW[5];B[ee]BL[0.03]"
         "OB[3])"},
    };
    struct Way {
        const char* name;
        std::function<void(KovaldiDocument*)> look;
    };
    const Way ways[] = {
        {"opened", [](KovaldiDocument*) {}},
        {"End", [](KovaldiDocument* d) { Key(d, Qt::Key_End); }},
        {"Left and Right at the end",
         [](KovaldiDocument* d) {
             Key(d, Qt::Key_Left);
             Key(d, Qt::Key_Right);
         }},
        {"Home", [](KovaldiDocument* d) { Key(d, Qt::Key_Home); }},
        {"the end again, the other game of the list and back",
         [](KovaldiDocument* d) {
             Key(d, Qt::Key_End);
             ClickGameRow(d, 1);
             Key(d, Qt::Key_End);
             ClickGameRow(d, 0);
         }},
        {"back and forward through the visited moves",
         [this](KovaldiDocument* d) {
             ASSERT_TRUE(ChooseMenuItemIn(d, kVisitedBack));
             ASSERT_TRUE(ChooseMenuItemIn(d, kVisitedForward));
         }},
    };
    for (const Record& record : records) {
        SCOPED_TRACE(record.name);
        TempFolder folder;
        const std::string original = AsWritten(std::string(record.game) + kOtherGame);
        const std::string path = folder.Write("times.sgf", original);
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.look(document);
            ASSERT_NE(Contest(document).CurrentNode(), nullptr);
            EXPECT_NE(Contest(document).clock.GetClockState(), 1) << "a clock runs";
            EXPECT_FALSE(document->isDocumentEdited()) << "looking at the record changed it";
            EXPECT_FALSE(document->tab()->IsDirty()) << "looking at the record changed its file";
            ASSERT_TRUE(ChooseMenuItemIn(document, kSave));
            EXPECT_EQ(TempFolder::Read(path), original) << "the save changed the times";
            EXPECT_FALSE(document->isDocumentEdited());
        }
        CloseDocument(document);
    }
}

// White's engine answers a moment after its time ran out, on the document's own clock.
// Saved and opened again, the file has White out of time at that move. A file keeps
// tenths of a second: the game is played again while the answer came later than a
// twentieth of a second after the time ran out, where a time kept as it stood would read
// back as run out anyway.
TEST_F(TimesAsReadTest, AMoveJustAfterTheTimeRanOutIsStillOutOfTimeInTheFile) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Answerer", kAnswererScript, "G7");
    const std::string release = engine + ".go";
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    const std::string record =
        "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Answerer]TM[600]BL[600]WL[600];B[cc]BL[599]WL[0.5])";
    constexpr int kTries = 6;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const std::string name = "late" + std::to_string(attempt) + ".sgf";
        const std::string path = folder.Write(name.c_str(), record);
        KovaldiDocument* document = Open(path);
        ASSERT_NE(document, nullptr);
        GameContest& contest = Contest(document);
        Key(document, Qt::Key_End);
        Node* black = contest.CurrentNode();
        ASSERT_EQ(black->MovePoint(), kC7);

        uint64_t runsOutAt = 0;
        uint64_t answeredBy = 0;
        {
            ExpectedMessage outOfTime(kTextWhiteOutOfTime, QString());
            ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
            ASSERT_EQ(contest.clock.GetClockState(), 1) << "the game does not run";
            // Charging moves the stamp and the time left together: this is when White's
            // time runs out.
            runsOutAt = contest.clock.stamp + uint64_t(contest.clock.TimeLeftOf(2));
            ASSERT_TRUE(RunUntil([&] { return contest.clock.TimeLeftOf(2) < 0; }, 30000))
                << "White's time never ran out";
            ASSERT_TRUE(RunUntil([&] { return ReleaseAnswer(release); }, 30000)) << "the engine was never asked";
            ASSERT_TRUE(RunUntil([&] { return contest.CurrentNode() != black; }, 30000)) << "White never answered";
            answeredBy = CurrentMSec();
            ASSERT_TRUE(outOfTime.Wait(30000)) << "nobody was told that White's time ran out";
        }
        Node* white = contest.CurrentNode();
        ASSERT_EQ(white->Father(), black);
        ASSERT_EQ(white->MovePoint(), kG7);
        ASSERT_TRUE(ChooseMenuItemIn(document, kSave));
        CloseDocument(document);

        KovaldiDocument* reopened = Open(path);
        ASSERT_NE(reopened, nullptr);
        Key(reopened, Qt::Key_End);
        Node* read = Contest(reopened).CurrentNode();
        ASSERT_EQ(read->MovePoint(), kG7);
        EXPECT_LT(GetTimeLeftAtNode(read)[1], 0) << "White's time left at its move, in the file";
        EXPECT_EQ(ClockShown(reopened, 2).toStdString(), " (0:00)") << "White is no longer out of time";
        EXPECT_FALSE(reopened->isDocumentEdited());
        CloseDocument(reopened);
        if (HasFailure() || answeredBy < runsOutAt + 50) break;
    }
}

}  // namespace times_as_read
