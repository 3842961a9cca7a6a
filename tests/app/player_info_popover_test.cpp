// The player-information popover in a real document window: the names of the player bar
// open the dictionary entries of the shipped dictionary, the entry is filled as the
// popover shows it, the popovers toggle and replace each other, and a games link's
// player is one filter value.

#include <gtest/gtest.h>

#include <QTest>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_popovers.h"
#include "app/game_info_view_controller.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/player_dict_lookup.h"
#include "app/player_dict_view.h"
#include "app/player_dict_view_controller.h"
#include "app_test_fixture.h"
#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/collection/player_dictionary.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/settings/string_store.h"
#include "core/settings/text_tables.h"
#include "support/temp_folder.h"

namespace {

constexpr char kPopoverGames[] =
    "(;GM[1]FF[4]SZ[19]PB[Cho Chikun]PW[Go Seigen]RE[W+R];B[pd])"
    "(;GM[1]FF[4]SZ[19]PB[Iyama Yuta]PW[Go Seigen];B[dd])"
    "(;GM[1]FF[4]SZ[19]PB[Nobody Known]PW[A & B];B[dd])"
    "(;GM[1]FF[4]SZ[19]PB[A]PW[B];B[dd])";

class PlayerInfoPopoverTest : public AppTest {
protected:
    GamesAndBoardView* OpenGames() {
        const std::string path = m_files.Write("players.sgf", kPopoverGames);
        KovaldiDocument* document = Open(path);
        if (document == nullptr) return nullptr;
        delegate().applicationDidFinishLaunching();
        GamesAndBoardView* view = document->gamesWithBoard();
        view->resize(1200, 800);
        view->layoutIfNeeded();
        Settle();
        return view;
    }
    static PlayerDictViewController* Shown() {
        return dynamic_cast<PlayerDictViewController*>(CgPopovers::popovers()->currentViewControllerInPopover());
    }
    static void ClickName(CgPlayerLabel* label) {
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        Settle();
    }

    TempFolder m_files;
};

TEST_F(PlayerInfoPopoverTest, TheNamesOpenTheirEntries) {
    GamesAndBoardView* view = OpenGames();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(GetPlayerDictionary(), nullptr);
    GamesTab* tab = view->document()->tab();

    ClickName(view->playerView()->whitePlayerLabel());
    PlayerDictViewController* shown = Shown();
    ASSERT_NE(shown, nullptr);
    const PlayerDictInfo& white = shown->info();
    EXPECT_EQ(white.nameEnglish(), "Go Seigen");
    EXPECT_EQ(white.altNames(), "(Wu Qingyuan, Go Sei-gen)");
    EXPECT_EQ(white.nameKanji(), "呉清源");
    EXPECT_EQ(white.nameHangul(), "오청원");
    EXPECT_EQ(white.nameSimplified(), "吴清源");
    EXPECT_EQ(white.nameTraditional(), "吳清源");
    EXPECT_EQ(white.lifeDates(), "1914 ~ 2014");
    EXPECT_EQ(white.origin(), "China");
    EXPECT_EQ(white.teacher(), "Segoe Kensaku");
    EXPECT_FALSE(white.isFemale());
    EXPECT_EQ(white.games(), PlayerGamesText(String8("Go Seigen"), tab));
    EXPECT_TRUE(white.games().startsWith("2 (1+ 0-: "));
    // The view shows it, anchored at the name.
    ASSERT_NE(shown->dictView(), nullptr);
    EXPECT_TRUE(shown->dictView()->labelView()->toPlainText().contains("Origin: China"));
    EXPECT_EQ(CgPopovers::popovers()->prevSenderView(), view);

    // The other name replaces it; a second request closes it (a click in the window
    // closes a shown popover before it reaches the name, so the request is sent here).
    ClickName(view->playerView()->blackPlayerLabel());
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->info().nameEnglish(), "Cho Chikun");
    EXPECT_EQ(Shown()->info().games(), "1 (0+ 1-: 0%)");
    view->executeUICmd(4296);
    EXPECT_EQ(CgPopovers::popovers()->currentViewControllerInPopover(), nullptr);

    // With the game information open, Black's entry replaces it.
    view->executeUICmd(4072);
    ASSERT_NE(dynamic_cast<GameInfoViewController*>(CgPopovers::popovers()->currentViewControllerInPopover()),
              nullptr);
    view->executeUICmd(4296);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->info().nameEnglish(), "Cho Chikun");
    view->executeUICmd(4296);
    EXPECT_EQ(CgPopovers::popovers()->currentViewControllerInPopover(), nullptr);
}

TEST_F(PlayerInfoPopoverTest, FillingTheEntry) {
    GamesAndBoardView* view = OpenGames();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    const PlayerDictionary* dictionary = GetPlayerDictionary();
    ASSERT_NE(dictionary, nullptr);

    // Forms equal to the Japanese one are cleared; no decided games end in "0%)".
    const PlayerDictInfo iyama = PlayerDictInfoForName(String8("Iyama Yuta"), dictionary, tab);
    EXPECT_EQ(iyama.nameKanji(), "井山裕太");
    EXPECT_EQ(iyama.nameHangul(), "이야마유타");
    EXPECT_TRUE(iyama.nameSimplified().isEmpty());
    EXPECT_TRUE(iyama.nameTraditional().isEmpty());
    EXPECT_TRUE(iyama.altNames().isEmpty());
    EXPECT_EQ(iyama.games(), "1 (0+ 0-: 0%)");
    // Found through another spelling: the name stays as the record writes it.
    EXPECT_EQ(PlayerDictInfoForName(String8("Go Sei-gen"), dictionary, tab).nameEnglish(), "Go Sei-gen");
    // Unknown, or no dictionary: an empty entry.
    EXPECT_TRUE(PlayerDictInfoForName(String8("Nobody Known"), dictionary, tab).nameEnglish().isEmpty());
    EXPECT_TRUE(PlayerDictInfoForName(String8("Go Seigen"), nullptr, tab).nameEnglish().isEmpty());
    // Without the tab, or not in its list: no games text.
    EXPECT_TRUE(PlayerDictInfoForName(String8("Lee Changho"), dictionary, tab).games().isEmpty());
    EXPECT_TRUE(PlayerGamesText(String8("Go Seigen"), nullptr).isEmpty());

    // A Korean form equal to the Japanese one, and a woman.
    StringStore store(256);
    PlayerDictionary own(&store);
    const std::string path = m_files.Write(
        "own.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<onomasticon version=\"1\">\n<entry>\n"
        "<tag id=\"PDX3\"><pdxname>Rui Naiwei</pdxname><tagvariant value=\"x\">Rui Nai-wei</tagvariant>"
        "<tagvariant value=\"y\">Jui Nai-wei</tagvariant></tag>\n"
        "<surname><simp>芮</simp><jmod>芮</jmod><trad>芮</trad><hangeul>芮</hangeul><english>Rui</english></surname>\n"
        "<given><simp>乃伟</simp><jmod>乃偉</jmod><trad>乃偉</trad><hangeul>乃偉</hangeul><english>Naiwei</english></given>\n"
        "<sex>Female</sex>\n</entry>\n</onomasticon>\n");
    ASSERT_TRUE(own.Load(String8(path.c_str())));
    const PlayerDictInfo rui = PlayerDictInfoForName(String8("Rui Naiwei"), &own, nullptr);
    EXPECT_EQ(rui.nameKanji(), "芮乃偉");
    EXPECT_TRUE(rui.nameHangul().isEmpty());
    EXPECT_EQ(rui.nameSimplified(), "芮乃伟");
    EXPECT_TRUE(rui.nameTraditional().isEmpty());
    EXPECT_EQ(rui.altNames(), "(Rui Nai-wei, Jui Nai-wei)");
    EXPECT_TRUE(rui.isFemale());
}

TEST_F(PlayerInfoPopoverTest, ALinkedPlayerIsOneFilterValue) {
    GamesAndBoardView* view = OpenGames();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    UserInterface* ui = UserInterface::Default();
    ASSERT_NE(ui, nullptr);
    // What the handler hands on for the link of "A & B": the decoded query.
    ui->OpenGameReference(tab, String8("games"), String8("player=A & B"), String8());
    ASSERT_EQ(tab->Games().VisibleCount(), 1);
    String8 white;
    tab->Games().At(0)->Root()->GetText(kIdPW, white);
    EXPECT_STREQ(white.Text(), "A & B");
    ui->OpenGameReference(tab, String8("games"), String8("player=Go Seigen"), String8());
    EXPECT_EQ(tab->Games().VisibleCount(), 2);
}

}  // namespace
