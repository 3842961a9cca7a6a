// Joseki matching in a real window: a tab in joseki mode that reselects its position after
// loading gets the library's annotator back.

#include <gtest/gtest.h>

#include "app/kovaldi_document.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "support/temp_folder.h"

namespace {

constexpr int kJosekiAroundLastMove = 4504;
// "These files could not be opened:", with the file's path.
constexpr int kLibraryNotOpenedMessage = 594;

class JosekiModeTest : public AppTest {
protected:
    TempFolder m_files;
};

TEST_F(JosekiModeTest, ReselectingInJosekiModeInstallsTheAnnotator) {
    KovaldiDocument* document = Open(m_files.Write("game.sgf", "(;GM[1]FF[4]SZ[19];B[pd];W[dp];B[qp])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    // The source tree's resources hold no library: the message that says so comes up.
    ExpectedMessage noLibrary(kLibraryNotOpenedMessage, QStringLiteral("kovaldi.index.kvd"));
    ASSERT_TRUE(ChooseMenuItemIn(document, kJosekiAroundLastMove));
    ASSERT_EQ(tab->ContestMode(), kModeJoseki);
    ASSERT_NE(tab->Record().GetFusekiAnnotator(), nullptr);
    tab->Record().ClearFusekiAnnotator();
    tab->ReselectAfterLoad();
    EXPECT_NE(tab->Record().GetFusekiAnnotator(), nullptr) << "joseki mode without the library's annotator";
    // Outside joseki mode the annotator goes.
    ASSERT_TRUE(ChooseMenuItemIn(document, kJosekiAroundLastMove));
    ASSERT_NE(tab->ContestMode(), kModeJoseki);
    tab->ReselectAfterLoad();
    EXPECT_EQ(tab->Record().GetFusekiAnnotator(), nullptr);
    EXPECT_TRUE(noLibrary.Wait());
}

}  // namespace
