// The library commands on a tab: switching library mode on and off, their enable and
// check tests, clearing the marked selection up the tree, and the continuation tree
// written from a small library.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_fixture.h"
#include "core/base/file_stream.h"
#include "core/collection/fuseki_annotator.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/command/library_commands.h"
#include "core/command/replay_commands.h"
#include "core/record/game_record.h"

namespace {

class LibraryCommandsTest : public CommandTest {};

TEST_F(LibraryCommandsTest, LibraryModeOnAndOff) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    LibraryJosekiCmd corner(tab, 0x60, 4);
    EXPECT_TRUE(corner.IsEnabled());
    EXPECT_FALSE(corner.IsChecked());
    ASSERT_TRUE(ui->Perform(&corner));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Match(), 4);
    EXPECT_TRUE(tab->Record().HasFusekiAnnotator());
    LibraryJosekiCmd toggle(tab, 0x60, 1);
    EXPECT_TRUE(toggle.IsChecked());
    EXPECT_TRUE(ui->Perform(&toggle));  // the same command again leaves library mode
    EXPECT_NE(tab->ContestMode(), kModeJoseki);
    EXPECT_FALSE(tab->Record().HasFusekiAnnotator());
}

TEST_F(LibraryCommandsTest, EnabledOnLargeBoardsOutsideTheMatchingTab) {
    ProbeTab* small = NewTab();
    Load(small, "(;SZ[9];B[ee])");
    EXPECT_FALSE(LibraryJosekiCmd(small, 0x60, 2).IsEnabled());
    ProbeTab* thirteen = NewTab();
    Load(thirteen, "(;SZ[13];B[dd])");
    EXPECT_TRUE(LibraryJosekiCmd(thirteen, 0x60, 2).IsEnabled());
    EXPECT_FALSE(LibraryJosekiCmd(thirteen, 0x60, 0).IsEnabled()) << "the whole board only on 19 x 19";
    ProbeTab* matching = NewTab(kTabMatching);
    Load(matching, "(;SZ[19];B[pd])");
    EXPECT_FALSE(LibraryJosekiCmd(matching, 0x60, 2).IsEnabled());
    EXPECT_FALSE(JosekiCornerCmd(matching, 0x60, MakePoint(3, 3)).IsEnabled());
}

TEST_F(LibraryCommandsTest, CornerCommandModes) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    EXPECT_EQ(JosekiCornerCmd(tab, 0x60, MakePoint(3, 3)).Mode(), 4);
    EXPECT_EQ(JosekiCornerCmd(tab, 0x60, MakePoint(3, 15)).Mode(), 5);
    EXPECT_EQ(JosekiCornerCmd(tab, 0x60, MakePoint(15, 3)).Mode(), 6);
    EXPECT_EQ(JosekiCornerCmd(tab, 0x60, MakePoint(15, 15)).Mode(), 7);
    EXPECT_EQ(JosekiCornerCmd(tab, 0x60, kNullPoint).Mode(), 4);
}

TEST_F(LibraryCommandsTest, ClearSelectedRemovesEverySelectionAbove) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19]SL[aa];B[pd]SL[bb];W[dp])");
    Node* last = tab->Record().CurrentNode();
    while (last->FirstSon() != nullptr) last = last->FirstSon();
    tab->Record().SelectNode(last, true, -1);
    ClearSelectedCmd clear(tab, 0x20);
    EXPECT_TRUE(clear.IsEnabled());
    EXPECT_TRUE(ui->Perform(&clear));
    EXPECT_FALSE(last->UpToProperty(kIdSL)->HasProperty(kIdSL));
    EXPECT_FALSE(clear.IsEnabled());
}

TEST_F(LibraryCommandsTest, MarkingTheRegionTwice) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    LibraryJosekiCmd corner(tab, 0x60, 5);
    ASSERT_TRUE(ui->Perform(&corner));
    MarkJosekiCmd mark(tab, 0x60);
    EXPECT_TRUE(mark.IsEnabled());
    ASSERT_TRUE(ui->Perform(&mark));
    // The current region becomes the selection and is searched; the corner is remembered.
    EXPECT_EQ(tab->MouseMode(), kMarkJosekiMouseMode);
    EXPECT_TRUE(mark.IsChecked());
    PointSet marked;
    ASSERT_TRUE(tab->Record().CurrentNode()->GetPointSet(kIdSL, marked));
    EXPECT_TRUE(marked.Contains(MakePoint(3, 15))) << "the top-right corner searched before";
    EXPECT_FALSE(marked.Contains(MakePoint(15, 3)));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Match(), 3);
    EXPECT_EQ(RememberedJosekiMode(), 5);
    // Again: the default mouse mode, the library mode as it was.
    ASSERT_TRUE(ui->Perform(&mark));
    EXPECT_NE(tab->MouseMode(), kMarkJosekiMouseMode);
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(tab->Match(), 3);
    // Marking remembered the corner again; clearing the selection returns to it.
    ASSERT_TRUE(ui->Perform(&mark));
    ClearSelectedCmd clear(tab, 0x20);
    ASSERT_TRUE(ui->Perform(&clear));
    EXPECT_EQ(tab->Match(), 3) << "marking in mode 3 remembers mode 3";
    SetRememberedJosekiMode(3);
}

TEST_F(LibraryCommandsTest, ClearingAfterMarkingReturnsToTheModeBefore) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    LibraryJosekiCmd corner(tab, 0x60, 6);
    ASSERT_TRUE(ui->Perform(&corner));
    MarkJosekiCmd mark(tab, 0x60);
    ASSERT_TRUE(ui->Perform(&mark));
    EXPECT_EQ(tab->Match(), 3);
    ClearSelectedCmd clear(tab, 0x20);
    ASSERT_TRUE(ui->Perform(&clear));
    EXPECT_EQ(tab->Match(), 6);
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    SetRememberedJosekiMode(3);
}

TEST_F(LibraryCommandsTest, ARegionModeLeavesTheMarkingMouseMode) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    MarkJosekiCmd mark(tab, 0x60);
    ASSERT_TRUE(ui->Perform(&mark));
    ASSERT_EQ(tab->MouseMode(), kMarkJosekiMouseMode);
    LibraryJosekiCmd lastMove(tab, 0x60, 2);
    ASSERT_TRUE(ui->Perform(&lastMove));
    EXPECT_NE(tab->MouseMode(), kMarkJosekiMouseMode);
    EXPECT_EQ(tab->Match(), 2);
    // Not offered on small boards or in the matching tab.
    ProbeTab* small = NewTab();
    Load(small, "(;SZ[9];B[ee])");
    EXPECT_FALSE(MarkJosekiCmd(small, 0x60).IsEnabled());
    ProbeTab* matching = NewTab(kTabMatching);
    Load(matching, "(;SZ[19];B[pd])");
    EXPECT_FALSE(MarkJosekiCmd(matching, 0x60).IsEnabled());
    SetRememberedJosekiMode(3);
}

TEST_F(LibraryCommandsTest, LeavingReturnsToTheModeBefore) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[dp])");
    tab->SetContestMode(kModePlaying, true);
    LibraryJosekiCmd corner(tab, 0x60, 4);
    ASSERT_TRUE(ui->Perform(&corner));
    ASSERT_EQ(tab->ContestMode(), kModeJoseki);
    ASSERT_TRUE(ui->Perform(&corner));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_FALSE(tab->Record().HasFusekiAnnotator());
}

// Entering joseki mode as the mode menu does sets the matching up with the tab's match
// value, as saved with the tab, and stays in the mode.
TEST_F(LibraryCommandsTest, EnteringJosekiModeMatchesWithTheTabsMatchValue) {
    struct Case {
        const char* settings;
        int expected;
    };
    const Case cases[] = {
        {"<tab/>", 2},  // a new tab: the recent move's area
        {"<tab match=\"4\"/>", 4},
        {"<tab match=\"10\"/>", 10},  // the right half
        {"<tab match=\"12\"/>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ProbeTab* tab = NewTab();
        std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(c.settings);
        ASSERT_TRUE(reader->NextChild(""));
        tab->ReadSettings(*reader);
        Load(tab, "(;SZ[19];B[pd];W[dp])");
        GameModeCmd joseki(tab, 0x40, kModeJoseki);
        ASSERT_TRUE(ui->Perform(&joseki));
        EXPECT_EQ(tab->ContestMode(), kModeJoseki);
        EXPECT_EQ(tab->Match(), c.expected);
        auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
        ASSERT_NE(annotator, nullptr);
        EXPECT_EQ(annotator->Mode(), c.expected);
        // Performing the mode again leaves it.
        ASSERT_TRUE(ui->Perform(&joseki));
        EXPECT_NE(tab->ContestMode(), kModeJoseki);
        EXPECT_FALSE(tab->Record().HasFusekiAnnotator());
    }
}

// Around Last Move (value 1) searches the tab's match area: the last move's on a new tab,
// else the region a library command chose last, which the tab saves and reads back.
TEST_F(LibraryCommandsTest, AroundLastMoveSearchesTheRegionChosenLast) {
    auto searched = [](GamesTab* tab) {
        auto* annotator = dynamic_cast<FusekiAnnotator*>(tab->Record().GetFusekiAnnotator());
        return annotator != nullptr ? annotator->Mode() : -1;
    };
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19];B[pd];W[qf])");
    LibraryJosekiCmd around(tab, 0x60, 1);
    EXPECT_FALSE(around.IsChecked());
    ASSERT_TRUE(ui->Perform(&around));
    EXPECT_EQ(tab->ContestMode(), kModeJoseki);
    EXPECT_EQ(searched(tab), 2) << "a new tab searches the area of the last move";
    EXPECT_TRUE(around.IsChecked());
    EXPECT_TRUE(LibraryJosekiCmd(tab, 0x60, 2).IsChecked());
    ASSERT_TRUE(ui->Perform(&around));
    EXPECT_NE(tab->ContestMode(), kModeJoseki);

    LibraryJosekiCmd bottomRight(tab, 0x60, 7);
    ASSERT_TRUE(ui->Perform(&bottomRight));
    ASSERT_TRUE(ui->Perform(&around));
    ASSERT_NE(tab->ContestMode(), kModeJoseki);
    ASSERT_TRUE(ui->Perform(&around));
    EXPECT_EQ(searched(tab), 7) << "the region chosen last";
    ASSERT_TRUE(ui->Perform(&around));

    XMLFileWriter writer(FileStream::kTextOutput);
    tab->WriteSettings(writer);
    const std::string saved = writer.GetOutputString().Text();
    EXPECT_NE(saved.find("match=\"7\""), std::string::npos) << saved;
    ProbeTab* again = NewTab();
    std::unique_ptr<XMLReader> reader = XMLReader::InitFromText(saved.c_str());
    ASSERT_TRUE(reader->NextChild(""));
    again->ReadSettings(*reader);
    Load(again, "(;SZ[19];B[pd];W[qf])");
    LibraryJosekiCmd aroundAgain(again, 0x60, 1);
    ASSERT_TRUE(ui->Perform(&aroundAgain));
    EXPECT_EQ(searched(again), 7);
}

// A library of three games: two open at the 4-4 point, one at the 3-4 point.
class TreeSource : public FusekiLibrarySource {
public:
    bool PrepareLibrary() override { return true; }
    const GamesArray* LibraryGames() override { return &games; }
    GameGroup* MatchingGroup() override { return nullptr; }
    GamesArray games{false};
};

TEST_F(LibraryCommandsTest, JosekiTreeOfFrequentContinuations) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;SZ[19])");
    TreeSource source;
    for (const char* sgf : {"(;SZ[19];B[pd];W[dp];B[pp])", "(;SZ[19];B[pd];W[dp];B[dd])", "(;SZ[19];B[qd];W[dd])"}) {
        for (Node* root : record_test::ReadText(sgf)) {
            trees.push_back(root);
            source.games.Append(root);
        }
    }
    SetFusekiLibrarySource(&source);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_joseki_tree";
    std::filesystem::create_directories(folder);
    files.documentsFolder = String8(folder.string().c_str());
    CreateJosekiTreeCmd create(tab, 0, 2);
    const bool done = create.Perform();
    SetFusekiLibrarySource(nullptr);
    ASSERT_TRUE(done);
    std::ifstream in(folder / "joseki_tree.sgf");
    std::stringstream text;
    text << in.rdbuf();
    // Only the moves of at least two games: the 4-4 point, the answer both played, and
    // the third move, whose two points are one under the position's mirror symmetry.
    std::vector<Node*> read = record_test::ReadText(text.str());
    ASSERT_EQ(read.size(), 1u);
    trees.push_back(read[0]);
    Node* first = read[0]->FirstSon();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->NextBrother(), nullptr);
    int depth = 0;
    for (Node* node = first; node != nullptr; node = node->FirstSon()) {
        EXPECT_EQ(node->NextBrother(), nullptr);
        ++depth;
    }
    EXPECT_EQ(depth, 3);
    std::filesystem::remove_all(folder);
}

}  // namespace
