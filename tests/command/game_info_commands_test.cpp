// The game-information commands: a record loaded from games and written into them, the
// record written into the selected games of a list, statistics, and the check of comments
// against the standard comment texts.

#include <cstdlib>
#include <set>
#include <string>

#include "command/command_fixture.h"
#include "core/base/point_set.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/game_info_commands.h"
#include "core/record/games_array_observer.h"
#include "core/settings/translator.h"
#include "support/temp_folder.h"
#include "support/selected_games.h"

namespace {

// GetText's return value is dropped, so a missing property and an empty one both come out as an
// empty text. Checks that must tell the two apart use HasProperty or search the written SGF.
std::string InfoFieldText(const Node* root, int id) {
    String8 text;
    root->GetText(id, text);
    return text.Text();
}

// A property that is absent counts as zero stones, so a check for 0 also covers an AB that was
// removed altogether.
int InfoStoneCount(const Node* root, int id) {
    PointSet set;
    return root->GetPointSet(id, set) ? set.Count() : 0;
}

class GameInfoCommandsTest : public CommandTest {
protected:
    // Each root read goes into the fixture's trees, even when the count is wrong, so callers do
    // not free the result. A wrong count fails the test without stopping it. Null comes back only
    // when nothing was read, which is why callers assert on it before going on.
    Node* ReadGame(const std::string& sgf) {
        std::vector<Node*> read = record_test::ReadText(sgf);
        EXPECT_EQ(read.size(), 1u) << sgf;
        for (Node* root : read) trees.push_back(root);
        return read.empty() ? nullptr : read[0];
    }
    // The game written and read again, its root dumped.
    std::string RoundTrip(Node* root) {
        Node* again = ReadGame(record_test::WriteText(root));
        return again != nullptr ? record_test::Dump(again) : std::string();
    }
};

// Each case loads one game into a fresh record, edits the record and writes it into the same tree.
// The result is judged twice, on the edited tree and on the tree read back from its text, so a
// value that is right in memory but badly written fails too.
TEST_F(GameInfoCommandsTest, AGameLoadedAndChangedIsWrittenBack) {
    struct Case {
        const char* name;
        const char* sgf;
        std::function<void(GameInfoRecord&)> edit;
        // Null means that the edit must leave the written game exactly as it was. Otherwise the
        // function runs on two different trees, so it may look only at the node it is given and
        // not at one it captured.
        std::function<void(const Node*)> check;
    };
    const Case cases[] = {
        {"untouched, nothing changes", "(;SZ[19]PB[Shusaku]PW[Gennan]EV[Castle game]KM[0]TM[3600]OT[3x30 byo-yomi];B[pd])",
         [](GameInfoRecord&) {}, nullptr},
        {"\"---\" leaves a field alone, empty removes it", "(;SZ[19]PB[Black]PW[White]EV[Cup]GC[a\nb];B[pd])",
         [](GameInfoRecord& r) {
             // "---" is also the text a record holds where its loaded games disagree, so writing
             // must treat it as "leave alone". An empty text is different: it takes the property
             // out, as the missing PW below shows.
             r.blackPlayer.AssignText("---");
             r.whitePlayer.Clear();
             r.event.AssignText("League");
         },
         [](const Node* root) {
             EXPECT_EQ(InfoFieldText(root, kIdPB), "Black");
             EXPECT_FALSE(root->HasProperty(kIdPW));
             EXPECT_EQ(InfoFieldText(root, kIdEV), "League");
             // GC was not edited, so this shows that a text of two lines passes through Load and
             // WriteInto with its line break intact.
             EXPECT_EQ(InfoFieldText(root, kIdGC), "a\nb");
         }},
        {"CA keeps the part after the last colon, unindented", "(;SZ[19]CA[UTF-8])",
         [](GameInfoRecord& r) { r.encoding.AssignText("Western: Latin-1:  ISO-8859-1"); },
         [](const Node* root) { EXPECT_EQ(InfoFieldText(root, kIdCA), "ISO-8859-1"); }},
        {"komi 6.5 is 104 sixteenths", "(;SZ[19]KM[0.5])", [](GameInfoRecord& r) { r.komi.AssignText("6.5"); },
         [](const Node* root) { EXPECT_EQ(root->GetInt(kIdKM), 104); }},
        {"a komi that is no number leaves KM", "(;SZ[19]KM[5.5])", [](GameInfoRecord& r) { r.komi.AssignText("six"); },
         [](const Node* root) { EXPECT_EQ(root->GetInt(kIdKM), 88); }},
        {"an empty komi removes KM", "(;SZ[19]KM[5.5])", [](GameInfoRecord& r) { r.komi.Clear(); },
         [](const Node* root) { EXPECT_EQ(record_test::WriteText(const_cast<Node*>(root)).find("KM["), std::string::npos); }},
        {"handicap 4 over two handicap stones places four", "(;SZ[19]HA[2]AB[dp][pd];W[qp])",
         [](GameInfoRecord& r) { r.handicap = 4; },
         [](const Node* root) {
             EXPECT_EQ(root->GetInt(kIdHA), 4);
             // The old stones dp and pd are (3,15) and (15,3), two of the four expected points.
             // The total must therefore be 4; new stones merely added to the old ones under other
             // points would give more.
             EXPECT_EQ(InfoStoneCount(root, kIdAB), 4);
             PointSet black;
             root->GetPointSet(kIdAB, black);
             // Coordinates count from 0, so 3 and 15 are the fourth lines from either edge of a
             // board of 19.
             for (Point p : {MakePoint(3, 3), MakePoint(3, 15), MakePoint(15, 3), MakePoint(15, 15)}) {
                 EXPECT_TRUE(black.Contains(p)) << p;
             }
         }},
        {"handicap over set-up stones keeps them", "(;SZ[19]HA[2]AB[dp][pd][aa];W[qp])",
         [](GameInfoRecord& r) { r.handicap = 4; },
         [](const Node* root) {
             // The extra stone at aa means that AB is no longer just the two handicap stones. HA
             // still becomes 4, but the three stones stay as they were, so here the number and the
             // stones on the board need not agree.
             EXPECT_EQ(root->GetInt(kIdHA), 4);
             EXPECT_EQ(InfoStoneCount(root, kIdAB), 3);
         }},
        {"handicap 0 removes HA", "(;SZ[19]HA[2]AB[dp][pd])", [](GameInfoRecord& r) { r.handicap = 0; },
         [](const Node* root) {
             // Searching the written text proves that the property is gone, which a number read
             // with GetInt could not show by itself. The cast is needed because checks receive a
             // const node while the writer takes a plain pointer.
             EXPECT_EQ(record_test::WriteText(const_cast<Node*>(root)).find("HA["), std::string::npos);
             EXPECT_EQ(InfoStoneCount(root, kIdAB), 0);
         }},
        {"a time text replaces OT and TM", "(;SZ[19]TM[3600]OT[5x30])",
         [](GameInfoRecord& r) { r.timeText.AssignText("2 hours each"); },
         [](const Node* root) {
             EXPECT_FALSE(root->HasProperty(kIdOT));
             String8 text;
             // The new value is no number, so TM is read as raw property text here, not with
             // GetInt as in the next case.
             root->GetPropText(kIdTM, text);
             EXPECT_STREQ(text.Text(), "2 hours each");
         }},
        {"hours and minutes give TM in milliseconds", "(;SZ[19]TM[60])",
         [](GameInfoRecord& r) {
             r.timeHours = 1;
             r.timeMinutes = 30;
             r.overtime.AssignText("byo-yomi");
         },
         [](const Node* root) {
             // One hour and thirty minutes are 90 minutes, and 90 * 60000 gives 5400000. The old
             // TM[60] plays no part in the result.
             EXPECT_EQ(root->GetInt(kIdTM), 90 * 60000);
             EXPECT_EQ(InfoFieldText(root, kIdOT), "byo-yomi");
         }},
        {"no time removes TM", "(;SZ[19]TM[3600])",
         [](GameInfoRecord& r) {
             // Both parts must be zero for TM to go; the game was loaded with a TM of 3600, so the
             // zeros have to override a real value.
             r.timeHours = 0;
             r.timeMinutes = 0;
         },
         [](const Node* root) { EXPECT_FALSE(root->HasProperty(kIdTM)); }},
        {"a place with SGF's special characters round-trips", "(;SZ[19])",
         [](GameInfoRecord& r) { r.place.AssignText("a]b\\c"); },
         [](const Node* root) { EXPECT_EQ(InfoFieldText(root, kIdPC), "a]b\\c"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ReadGame(c.sgf);
        ASSERT_NE(root, nullptr);
        // The reference is the writer's own output and not the source text of the case, so
        // differences in layout between the two do not count as changes.
        const std::string before = record_test::WriteText(root);
        GameInfoRecord record;
        // Load adds a game to what the record already holds and counts it in gamesLoaded, so a
        // record has to be cleared before its first game.
        record.Clear();
        record.Load(root);
        EXPECT_EQ(record.gamesLoaded, 1);
        c.edit(record);
        // The second argument is the board size, matching SZ[19] in all the cases. The corpus test
        // passes each game's own size instead.
        record.WriteInto(root, 19);
        if (c.check == nullptr) {
            EXPECT_EQ(record_test::WriteText(root), before);
            continue;
        }
        c.check(root);
        // What was written survives the writer and the reader.
        Node* again = ReadGame(record_test::WriteText(root));
        c.check(again);
    }
}

// The same record is inspected after one game and after two, because loading the second game
// changes what the first one left in it. Only then is it edited and written into both games.
TEST_F(GameInfoCommandsTest, ARecordOfTwoGamesWritesOnlyWhatTheyShare) {
    Node* a = ReadGame("(;FF[4]SZ[19]PB[Honinbo]EV[Meijin]KM[6.5]HA[2]AB[dp][pd];B[aa])");
    Node* b = ReadGame("(;SZ[19]PB[Honinbo]EV[Oza]RO[3]KM[5.5])");
    GameInfoRecord record;
    record.Clear();
    record.Load(a);
    EXPECT_EQ(record.handicap, 2);
    EXPECT_STREQ(record.komi.Text(), "6.5");
    EXPECT_STREQ(record.format.Text(), "FF[4]");
    // This merges the second game into the record: PB is equal and stays, EV differs and becomes
    // "---", and RO exists only here and is taken over.
    record.Load(b);
    EXPECT_EQ(record.gamesLoaded, 2);
    EXPECT_STREQ(record.event.Text(), "---");
    EXPECT_STREQ(record.blackPlayer.Text(), "Honinbo");
    // The first game has no RO, and a missing value does not count as a disagreement. The 3 is
    // therefore kept and later written into the first game as well.
    EXPECT_STREQ(record.round.Text(), "3");
    // The single-game fields are cleared for two games.
    EXPECT_EQ(record.handicap, 0);
    EXPECT_STREQ(record.komi.Text(), "");
    EXPECT_STREQ(record.moveCount.Text(), "");
    record.blackPlayer.AssignText("Honinbo Shusaku");
    for (Node* root : {a, b}) record.WriteInto(root, 19);
    // The record holds "---" for the event, so each game keeps its own name for it although both
    // were written.
    EXPECT_EQ(InfoFieldText(a, kIdEV), "Meijin");
    EXPECT_EQ(InfoFieldText(b, kIdEV), "Oza");
    EXPECT_EQ(InfoFieldText(a, kIdRO), "3");
    EXPECT_EQ(InfoFieldText(b, kIdPB), "Honinbo Shusaku");
    // Komi and handicap belong to one game only: left alone.
    EXPECT_EQ(a->GetInt(kIdKM), 104);
    // Komi is stored in sixteenths: 5.5 * 16 = 88. The empty komi of a two-game record must not
    // remove KM, although an empty komi does so in a record of one game.
    EXPECT_EQ(b->GetInt(kIdKM), 88);
    EXPECT_EQ(a->GetInt(kIdHA), 2);
    EXPECT_EQ(InfoStoneCount(a, kIdAB), 2);
}

// The games come from a real file here, because the command must also mark the FileInfo behind
// them as modified, which games loaded from a text would not show.
TEST_F(GameInfoCommandsTest, GameInfoCmdWritesTheSelectedGames) {
    TempFolder folder;
    const std::string path = folder.Write("three.sgf", "(;GN[g1]EV[x];B[aa])(;GN[g2]EV[x])(;GN[g3]EV[x])");
    ProbeTab* tab = NewTab();
    ASSERT_GE(tab->Files().AddFile(String8(path.c_str()), nullptr, true), 0);
    ASSERT_TRUE(tab->OpenFilesAndPosition(false));
    GamesArray& games = tab->Games();
    FileStore* store = FileStore::Global();
    ASSERT_NE(store, nullptr);
    FileInfo* file = store->At(store->FileIndexOfGame(games.At(0)));
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->modified);
    tab->GoToNode(games.At(0)->Root(), true, 0);
    // The current node is kept to show that writing information does not move the tab, even though
    // the game it stands in is one of those written.
    Node* current = tab->Record().CurrentNode();
    // The command below receives only the tab and the record. Which games it writes comes from
    // this object, which is tied to the list.
    SelectedGames selection(&games);
    selection.selected = {0, 2};
    GameInfoRecord record;
    record.Clear();
    for (int i : selection.selected) record.Load(games.At(i));
    record.event.AssignText("Open");
    GameInfoCmd cmd(tab, kAsksEnabled, record);
    EXPECT_TRUE(cmd.IsEnabled());
    EXPECT_TRUE(cmd.KeepsAutoReplay());
    ASSERT_TRUE(ui->Perform(&cmd));
    for (int i = 0; i < games.Count(); ++i) {
        SCOPED_TRACE(i);
        // Game 1 lies between the two selected ones and must keep "x"; a command that wrote the
        // whole range or the whole list would fail here.
        EXPECT_EQ(InfoFieldText(games.At(i)->Root(), kIdEV), selection.selected.count(i) ? "Open" : "x");
    }
    EXPECT_EQ(tab->Record().CurrentNode(), current);
    EXPECT_TRUE(file->modified);
    // A filled record is not enough: in a tab without games the command has nothing to write into
    // and must be disabled.
    ProbeTab* empty = NewTab();
    GameInfoCmd none(empty, kAsksEnabled, record);
    EXPECT_FALSE(none.IsEnabled());
}

TEST_F(GameInfoCommandsTest, WriteStatisticsHandsTheListOnAndOpensTheFile) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;GN[g1])");
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        // The recorded calls are dropped before each round, so the counts below belong to one
        // command. Without this the second round would count two statistics calls.
        ui->Clear();
        WriteStatisticsCmd cmd(tab, 0, String8("/tmp/stats.html"), open);
        EXPECT_TRUE(ui->Perform(&cmd));
        EXPECT_EQ(ui->CountOf("WriteStatistics"), 1);
        EXPECT_EQ(ui->CountOf("OpenURL"), open ? 1 : 0);
    }
}

TEST_F(GameInfoCommandsTest, ColourLettersAfterTheCaretAreDropped) {
    // The cases fix the rule: only a B or W directly behind a caret goes, and only one letter.
    // "^Bw" thus keeps its w, a digit stays, a caret at the end has nothing to drop, and in "^^B"
    // the second caret takes the letter.
    struct Case {
        const char* comment;
        const char* stripped;
    };
    const Case cases[] = {
        {"^B to play.", "^ to play."},
        {"^Bw to play.", "^w to play."},
        {"^ to play.", "^ to play."},
        {"^1 and ^W", "^1 and ^"},
        {"end^", "end^"},
        {"^^B", "^^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        String8 out;
        CheckTranslateTextCmd::StripColorLetters(String8(c.comment), out);
        EXPECT_STREQ(out.Text(), c.stripped);
    }
}

TEST_F(GameInfoCommandsTest, CommentsOutsideTheStandardTextsAreMarked) {
    const std::string path = std::string(std::getenv("KOVALDI_RESOURCES")) + "/language.tmx";
    Translator english(path.c_str(), kLanguageEnglish);
    Translator* previous = GetTranslator();
    SetGlobalTranslator(&english);
    // The marks checked below mean something only if the loaded language file really knows this
    // text, so that is settled first.
    ASSERT_TRUE(CheckTranslateTextCmd::IsStandardComment(String8("^ to play.")));
    ProbeTab* tab = NewTab();
    // g1: one standard comment (with its colour letter), one own comment, old marks.
    // g2: a root without comment. g3: a root with its own comment.
    Load(tab,
         "(;GN[g1]C[^B to play.]HO[1]RO[7];B[aa]C[Nice move];W[bb]C[^W to play and live.]HO[2])"
         "(;GN[g2];B[aa])(;GN[g3]C[Local rules])");
    CheckTranslateTextCmd cmd(tab, 0);
    ASSERT_TRUE(ui->Perform(&cmd));
    GamesArray& games = tab->Games();
    // The games are looked up by name because the order of the list need not be the order of the
    // SGF text.
    Node* g1 = games.At(games.FindByName(String8("g1")))->Root();
    Node* g2 = games.At(games.FindByName(String8("g2")))->Root();
    Node* g3 = games.At(games.FindByName(String8("g3")))->Root();
    // "^B to play." becomes "^ to play." once the letter is dropped, which is a standard text. The
    // root therefore loses the HO it came with; old marks are cleared and not just added to.
    EXPECT_FALSE(g1->HasProperty(kIdHO));
    EXPECT_EQ(g1->FirstSon()->GetInt(kIdHO), 1);
    EXPECT_FALSE(g1->FirstSon()->FirstSon()->HasProperty(kIdHO));
    // The old value 7 is replaced. The new one agrees with the number of own comments in the game:
    // one here and in g3, and no RO at all in g2.
    EXPECT_EQ(InfoFieldText(g1, kIdRO), "1");
    // A root without a comment gets the value 2, which keeps it apart from the 1 given to a
    // comment outside the standard texts.
    EXPECT_EQ(g2->GetInt(kIdHO), 2);
    EXPECT_EQ(InfoFieldText(g2, kIdRO), "");
    EXPECT_EQ(g3->GetInt(kIdHO), 1);
    EXPECT_EQ(InfoFieldText(g3, kIdRO), "1");
    SetGlobalTranslator(previous);
}

}  // namespace
