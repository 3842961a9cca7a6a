// Real games' information edited through the game-information record: a record of one game
// writes the game back unchanged; a record of fifty selected games writes the fields they
// share and the edited ones, and nothing else of any game changes.

#include <set>
#include <string>

#include "command/command_fixture.h"
#include "core/command/game_info_commands.h"
#include "core/record/games_array_observer.h"
#include "support/selected_games.h"

namespace {

// The second test needs exactly this many games and stops if the corpus yields fewer.
constexpr size_t kInfoGames = 50;

struct CorpusInfoField {
    int id;
    // A pointer to member lets one table serve both loops of the second test: record.*field.field
    // picks the text that belongs to the property id beside it.
    String8 GameInfoRecord::*field;
};

// Expected games are built from this table alone. If writing a record of many games also changed a
// property that is not listed here, the hand-made copy would lack the change and the comparison of
// whole texts would fail. Komi and handicap are absent because a record of several games leaves
// them alone.
const CorpusInfoField kCorpusInfoFields[] = {
    {kIdPB, &GameInfoRecord::blackPlayer}, {kIdPW, &GameInfoRecord::whitePlayer}, {kIdDT, &GameInfoRecord::date},
    {kIdRE, &GameInfoRecord::result},      {kIdGN, &GameInfoRecord::gameName},    {kIdPC, &GameInfoRecord::place},
    {kIdEV, &GameInfoRecord::event},       {kIdRO, &GameInfoRecord::round},       {kIdBR, &GameInfoRecord::blackRank},
    {kIdWR, &GameInfoRecord::whiteRank},   {kIdBT, &GameInfoRecord::blackTeam},   {kIdWT, &GameInfoRecord::whiteTeam},
    {kIdRU, &GameInfoRecord::rules},       {kIdT, &GameInfoRecord::tags},         {kIdSO, &GameInfoRecord::source},
    {kIdCP, &GameInfoRecord::copyright},   {kIdAN, &GameInfoRecord::annotator},   {kIdUS, &GameInfoRecord::user},
    {kIdGC, &GameInfoRecord::gameComment}, {kIdGE, &GameInfoRecord::genre},       {kIdDI, &GameInfoRecord::difficulty},
};

class GameInfoCorpus : public CommandTest {
protected:
    // The first games of the corpus, one per file.
    std::vector<Node*> CorpusGames() {
        // Only the first game of a file is returned, but all its roots go into the fixture's
        // trees. Files that yield no game are passed over, so the loop may read more files than it
        // returns games.
        std::vector<Node*> games;
        for (const std::string& path : record_test::CorpusFiles()) {
            if (games.size() >= kInfoGames) break;
            std::vector<Node*> read = record_test::ReadFile(path);
            for (Node* root : read) trees.push_back(root);
            if (!read.empty()) games.push_back(read[0]);
        }
        return games;
    }
};

TEST_F(GameInfoCorpus, ARecordOfOneGameWritesItBackUnchanged) {
    // Without this check an empty corpus would run the loop zero times and the test would pass
    // without having compared anything.
    ASSERT_GE(record_test::CorpusFiles().size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    for (Node* root : CorpusGames()) {
        const std::string before = record_test::WriteText(root);
        SCOPED_TRACE(before.substr(0, 200));
        GameInfoRecord record;
        record.Clear();
        record.Load(root);
        // Corpus games need not be 19 by 19, so each game's own board size is passed.
        record.WriteInto(root, root->BoardSize());
        EXPECT_EQ(record_test::WriteText(root), before);
    }
}

TEST_F(GameInfoCorpus, FiftySelectedGamesGetTheSharedAndEditedFields) {
    ASSERT_GE(record_test::CorpusFiles().size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::vector<Node*> games = CorpusGames();
    ASSERT_EQ(games.size(), kInfoGames);
    ProbeTab* tab = NewTab();
    ListOf<Node> roots;
    for (Node* root : games) roots.Append(root);
    tab->Record().LoadGames(roots, false, false);
    // With true the whole list counts as selected, so the command must reach all the games.
    SelectedGames selection(&tab->Games(), true);

    GameInfoRecord record;
    record.Clear();
    for (Node* root : games) record.Load(root);
    EXPECT_EQ(record.gamesLoaded, int(kInfoGames));
    // The three edits cover a new text, a removal and characters that SGF must escape. They hold
    // whatever the games contain, since none of them leaves "---" in the record.
    record.event.AssignText("Corpus Cup");
    record.user.Clear();
    record.place.AssignText("a]b\\c");

    // What each game should become: its copy with the record's shared fields written by hand.
    std::vector<std::string> expected;
    for (Node* root : games) {
        // The copies must be made before the command runs, because it changes the originals in
        // place. They are not in the fixture's trees and are freed at the end of each round.
        Node* copy = root->CopyTree();
        for (const CorpusInfoField& field : kCorpusInfoFields) {
            const String8& text = record.*field.field;
            // The emptied user text is not "---", so it is set too, and the copy loses its US just
            // as the real game should.
            if (!text.EqualsText("---")) copy->SetText(field.id, text);
        }
        expected.push_back(record_test::WriteText(copy));
        std::vector<Node*> one{copy};
        record_test::FreeGames(one);
    }
    GameInfoCmd cmd(tab, kAsksEnabled, record);
    ASSERT_TRUE(ui->Perform(&cmd));
    int sharedFields = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        Node* root = games[i];
        SCOPED_TRACE(expected[i].substr(0, 200));
        for (const CorpusInfoField& field : kCorpusInfoFields) {
            const String8& text = record.*field.field;
            if (text.EqualsText("---")) continue;
            // The record is the same for all games, so counting during the first one is enough.
            if (i == 0) ++sharedFields;
            String8 now;
            root->GetText(field.id, now);
            EXPECT_STREQ(now.Text(), text.Text()) << field.id;
        }
        const std::string written = record_test::WriteText(root);
        // Comparing the whole text also catches changes to moves, comments or properties that the
        // table does not know.
        EXPECT_EQ(written, expected[i]);
        std::vector<Node*> again = record_test::ReadText(written);
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(record_test::WriteText(again[0]), written);
        record_test::FreeGames(again);
    }
    // Event, user and place were edited and so are never "---", which gives at least three. A
    // lower count would mean that the loop above skipped fields it had to check.
    EXPECT_GE(sharedFields, 3);
}

}  // namespace
