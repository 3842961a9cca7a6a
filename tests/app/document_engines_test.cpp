// A document's engine controllers: three of them (Black, White, hints) with GTP
// connections, told of every node with the tab's mode in that order, cancelled and gone
// at close; activity requests wait for the main view; the players at start-up.
#include <gtest/gtest.h>

#include "app/document_engines.h"
#include "app/kovaldi_document.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/record/game_record.h"

namespace {

using DocumentEnginesTest = AppTest;

TEST_F(DocumentEnginesTest, ThreeControllersFollowTheNodeAndGoAtClose) {
    KovaldiDocument* document = Open(TestDataPath("app/two_games.sgf"));
    ASSERT_NE(document, nullptr);
    struct Row {
        const char* name;
        CgComputerPlay* controller;
        int player;
    };
    const Row rows[] = {
        {"Black", document->computerPlayBlack(), 1},
        {"White", document->computerPlayWhite(), 2},
        {"hints", document->computerPlayHint(), 0},
    };
    GamesTab* tab = document->tab();
    tab->SetContestMode(kModeEditing, true);
    Node* node = tab->Record().CurrentNode();
    ASSERT_NE(node, nullptr);
    document->setNode(node);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.controller, nullptr);
        EXPECT_NE(dynamic_cast<GtpComputerPlay*>(row.controller), nullptr);
        EXPECT_EQ(row.controller->ThisPlayer(), row.player);
        EXPECT_EQ(row.controller->Delegate(), &document->engines()->Play());
        EXPECT_EQ(row.controller->CurrentNode(), node);
        EXPECT_EQ(row.controller->CurrentMode(), kModeEditing);
        EXPECT_FALSE(row.controller->IsComputing());
    }
    document->close();
    EXPECT_EQ(document->computerPlayBlack(), nullptr);
    EXPECT_EQ(document->computerPlayHint(), nullptr);
}

TEST_F(DocumentEnginesTest, AnActivityRequestWaitsForTheMainView) {
    KovaldiDocument document;
    ASSERT_TRUE(document.init());
    document.engines()->StartActivityIndicatorFor(2);
    EXPECT_EQ(document.pendingActivityIndicator(), 2);
    document.engines()->StopActivityIndicators();
    EXPECT_EQ(document.pendingActivityIndicator(), 0);
    document.cleanup();
}

TEST_F(DocumentEnginesTest, TheProgramsPlayersAreThereFromTheStart) {
    ASSERT_NE(UserInterface::Default(), nullptr);
    // People first, then the program's own (built-in engines and the listed GTP engines).
    EXPECT_EQ(UserInterface::Default()->PlayerFactories().size(), 2u);
}

}  // namespace
