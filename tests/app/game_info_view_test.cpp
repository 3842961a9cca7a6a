// The game-information popover: what each row shows, how the rows group and line up, the
// game name's link (percent-encoded, taken literally by the link handler), and the
// popover closing when its game goes.

#include <gtest/gtest.h>

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/cg_popovers.h"
#include "app/game_info_prop_view.h"
#include "app/game_info_view.h"
#include "app/game_info_view_controller.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/kovaldi_link.h"
#include "app/kovaldi_window.h"
#include "app/main_view_layout.h"
#include "app_test_fixture.h"
#include "core/base/list.h"
#include "core/collection/file_group.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "kit/kit_fonts.h"
#include "kit/nsui_label.h"
#include "kit/string_bridge.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

// Builds views straight from SGF text, with no window, document or popover. The fixture keeps both
// the parsed games and the views, so the raw pointers its helpers return stay good until TearDown.
class GameInfoViewTest : public AppTest {
protected:
    // The order matters: a view keeps its root for later rebuilding, so the views go before the
    // game trees they were built on, and the base fixture is torn down last.
    void TearDown() override {
        m_views.clear();
        record_test::FreeGames(m_games);
        AppTest::TearDown();
    }
    // The root of the first game of the SGF text; freed with the test.
    Node* Root(const std::string& sgf) {
        // Each game in the text goes into m_games, not just the one returned, so a text with
        // several games leaks nothing. Text that yields no game gives null, which callers must
        // check before they use the root.
        std::vector<Node*> games = record_test::ReadText(sgf);
        if (games.empty()) return nullptr;
        m_games.insert(m_games.end(), games.begin(), games.end());
        return games.front();
    }
    // The frame is 320 wide, as in the popover, and its height of 1000 is only a start, since the
    // view fits its height to its rows. A null root is accepted and gives a view without rows.
    // Holding each view through a unique_ptr keeps earlier pointers valid when the vector grows.
    GameInfoView* View(Node* root, int moveNumber = 0) {
        m_views.push_back(std::make_unique<GameInfoView>(QRect(0, 0, 320, 1000), root, moveNumber));
        return m_views.back().get();
    }
    // Null means that the property got no row. The tests rely on that to tell a row left out from
    // a row with empty text, so check the result before following it.
    static GameInfoPropView* Row(GameInfoView* view, int propID) {
        for (GameInfoPropView* row : view->rows()) {
            if (row->propID() == propID) return row;
        }
        return nullptr;
    }
    // Gives the property ids in the order of rows(), so one comparison covers which rows exist,
    // their order and any duplicates.
    static std::vector<int> RowIds(GameInfoView* view) {
        std::vector<int> ids;
        for (GameInfoPropView* row : view->rows()) ids.push_back(row->propID());
        return ids;
    }
    // A content label's left edge in the view's coordinates.
    static int ValueLeft(GameInfoPropView* row) { return row->x() + row->content()->x(); }

    // Raw owning pointers: the trees are released through record_test::FreeGames in TearDown, so a
    // test must not free a root it got from Root().
    std::vector<Node*> m_games;
    std::vector<std::unique_ptr<GameInfoView>> m_views;
};

// The label of a player's row holds the result mark. A resignation gives a check mark, a win by
// points gives the margin with a half written as a fraction sign, and the loser's label stays
// empty.
TEST_F(GameInfoViewTest, PlayerRowsCarryTheResultMarkOfTheWinnerOnly) {
    // A null re leaves RE out of the header altogether. A null blackMark means that the raw RE
    // text is expected as the mark, so the "B+T" case expects "B+T" beside Black's name.
    struct Case {
        const char* name;
        const char* re;
        const char* blackMark;
        const char* whiteMark;
    };
    const Case cases[] = {
        {"black by resignation", "B+R", "\xE2\x9C\x93", ""},
        {"white by three and a half", "W+3.5", "", "3\xC2\xBD"},
        {"black on time shows the result text", "B+T", nullptr, ""},
        {"no result", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sgf = "(;GM[1]SZ[19]PB[Black Player]BR[9d]PW[White Player]";
        if (c.re != nullptr) sgf += std::string("RE[") + c.re + "]";
        Node* root = Root(sgf + ")");
        ASSERT_NE(root, nullptr);
        GameInfoView* view = View(root);
        GameInfoPropView* black = Row(view, kIdPB);
        GameInfoPropView* white = Row(view, kIdPW);
        ASSERT_NE(black, nullptr);
        ASSERT_NE(white, nullptr);
        String8 reText;
        root->GetPropText(kIdRE, reText);
        const QString blackMark = c.blackMark != nullptr ? QString::fromUtf8(c.blackMark) : QStringFromString8(reText);
        EXPECT_EQ(black->label()->text(), blackMark);
        EXPECT_EQ(white->label()->text(), QString::fromUtf8(c.whiteMark));
        String8 name;
        // The header has a rank as well as a name, so the expected text is read through
        // kIdBlackPlayerGroup instead of kIdPB: the row must show whatever the record returns for
        // that id.
        root->GetPropText(kIdBlackPlayerGroup, name);
        EXPECT_EQ(black->content()->text(), QStringFromString8(name));
        EXPECT_TRUE(black->content()->font().bold());
        // Mark, stone, name from left to right.
        ASSERT_NE(black->stoneImage(), nullptr);
        EXPECT_EQ(black->stoneImage()->size(), QSize(16, 16));
        EXPECT_LE(black->label()->geometry().right(), black->stoneImage()->x() - 10);
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1 before the gap
        // of 10. A stone at x 50 with width 16 has its right at 65, so the name starts at 76.
        EXPECT_EQ(black->content()->x(), black->stoneImage()->geometry().right() + 1 + 10);
    }
}

TEST_F(GameInfoViewTest, ValuesOfLabelledAndPlainRows) {
    const std::string longText(120, 'w');
    const std::string words = "The annual championship held in the capital with many strong players taking part";
    // EV and SO carry the same sentence, so the difference in their widths below comes from the
    // row kind and not from the text. PB holds markup to show that it is not interpreted.
    Node* root = Root("(;GM[1]SZ[19]KM[6.50]EV[" + words + "]SO[" + words + "]CP[Copyright notice]PB[<b>x</b>]" +
                      "RO[Final round])");
    ASSERT_NE(root, nullptr);
    GameInfoView* view = View(root);

    GameInfoPropView* komi = Row(view, kIdKM);
    ASSERT_NE(komi, nullptr);
    // "6.50" is shown as 6 with a half sign: the trailing zero is dropped and the fraction becomes
    // one character. The whole number at the end of this test stays "7".
    EXPECT_EQ(komi->content()->text(), QString::fromUtf8("6\xC2\xBD"));
    EXPECT_EQ(komi->label()->text(), QStringLiteral("Komi:"));
    EXPECT_TRUE(komi->label()->textAlignment() & Qt::AlignRight);

    // The event has no name label, is centred and wraps at 300.
    GameInfoPropView* event = Row(view, 118);
    ASSERT_NE(event, nullptr);
    // A row without a name has a null label() and a null viewToLeftAlign(), so code that goes over
    // rows must test both before use. The latter also keeps the row out of the alignment of its
    // group.
    EXPECT_EQ(event->label(), nullptr);
    EXPECT_EQ(event->viewToLeftAlign(), nullptr);
    EXPECT_TRUE(event->content()->textAlignment() & Qt::AlignHCenter);
    EXPECT_LE(event->content()->width(), 300);
    // The lower bound shows that the row really uses the wider limit: text wrapped at the 200 of a
    // labelled value could not pass.
    EXPECT_GT(event->content()->width(), 200);
    // One line is about one font height, so more than one and a half heights needs at least two
    // lines.
    EXPECT_GT(event->height(), QFontMetrics(event->content()->font()).height() * 3 / 2) << "wrapped";
    // A labelled value wraps at 200.
    GameInfoPropView* source = Row(view, 128);
    ASSERT_NE(source, nullptr);
    EXPECT_LE(source->content()->width(), 200);
    EXPECT_TRUE(source->content()->textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(source->viewToLeftAlign(), source->content());
    // The rights notice in the small font, the others at the system size.
    ASSERT_NE(Row(view, kIdCP), nullptr);
    EXPECT_EQ(Row(view, kIdCP)->content()->font().pixelSize(), SystemFontOfSize(kLabelFontSize, false).pixelSize());
    EXPECT_EQ(Row(view, 119)->content()->font().pixelSize(), SystemFontOfSize(kSystemFontSize, false).pixelSize());
    // Header texts are plain text: markup shows as typed.
    GameInfoPropView* black = Row(view, kIdPB);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->content()->textFormat(), Qt::PlainText);
    // The qualified call reads the string that QLabel itself holds, not what a text() of the
    // derived class returns.
    EXPECT_TRUE(black->content()->QLabel::text().startsWith(QStringLiteral("<b>x</b>")));

    Node* whole = Root("(;GM[1]SZ[19]KM[7])");
    EXPECT_EQ(Row(View(whole), kIdKM)->content()->text(), QStringLiteral("7"));
}

// Checks the link in both directions: the exact text the row builds, then what the parser makes of
// it. Testing only one side would let an encoder and a parser drift apart.
TEST_F(GameInfoViewTest, TheGameNameLinksToItsGameWithTheNameEncoded) {
    struct Case {
        const char* name;
        const char* gn;
        int moveNumber;
        const char* link;
        const char* fragment;
    };
    // Move 0 adds no fragment. A hash in the name becomes %23, so "X#12" at move 3 gives
    // "X%2312#3", where the one raw hash marks the start of the move. Left raw, the name's own
    // hash could not be told from that separator.
    const Case cases[] = {
        {"plain name", "Final", 0, "kovaldi://games?id==Final", ""},
        {"with a move", "Final", 57, "kovaldi://games?id==Final#57", "57"},
        {"a bar", "A|B", 0, "kovaldi://games?id==A%7CB", ""},
        {"a hash", "X#12", 0, "kovaldi://games?id==X%2312", ""},
        {"a hash and a move", "X#12", 3, "kovaldi://games?id==X%2312#3", "3"},
        {"a percent sign", "50%", 0, "kovaldi://games?id==50%25", ""},
        {"an ampersand and blanks", "Go & Chess", 0, "kovaldi://games?id==Go%20%26%20Chess", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Root(std::string("(;GM[1]SZ[19]GN[") + c.gn + "])");
        ASSERT_NE(root, nullptr);
        GameInfoPropView* row = Row(View(root, c.moveNumber), kIdGN);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->content()->text(), QString::fromUtf8(c.gn));
        EXPECT_EQ(row->link(), QString::fromUtf8(c.link));
        // The handler reads back exactly the name and the move.
        KovaldiLink link;
        ASSERT_TRUE(ParseKovaldiLink(row->link().toStdString(), link));
        // The comparison is with the unencoded name, so the parser has to undo the escapes itself:
        // "50%25" must come back as "50%".
        EXPECT_EQ(std::string(link.query.Text()), std::string("id==") + c.gn);
        EXPECT_EQ(std::string(link.fragment.Text()), c.fragment);
    }
}

// The row order is fixed by the view and not by the header: the last case writes CP first and PB
// last, yet the players come first and the rights notice last.
TEST_F(GameInfoViewTest, RowsFollowTheOrderAndTheRulesOfEachProperty) {
    struct Case {
        const char* name;
        const char* header;
        std::vector<int> rows;
    };
    // A result that the players' rows express as a mark gets no RE row, while a void, unknown or
    // timed result keeps one. This holds even if the winner has no row: with only PB present,
    // "W+3.5" still adds none.
    const Case cases[] = {
        {"players only", "PB[b]PW[w]", {kIdPW, kIdPB}},
        {"handicap 0 has no row", "PB[b]HA[0]", {kIdPB}},
        {"handicap 2 has a row", "PB[b]HA[2]", {kIdPB, kIdHA}},
        {"resignation without a blank", "PB[b]RE[B+R]", {kIdPB}},
        {"points without a blank", "PB[b]RE[W+3.5]", {kIdPB}},
        {"void result", "PB[b]RE[Void]", {kIdPB, kIdRE}},
        {"unknown result", "PB[b]RE[?]", {kIdPB, kIdRE}},
        {"win on time", "PB[b]RE[B+T]", {kIdPB, kIdRE}},
        {"every group in order", "CP[c]GC[g]US[u]GN[n]DT[2001]EV[e]PW[w]PB[b]",
         {kIdPW, kIdPB, 118, 120, kIdGN, 125, 117, kIdCP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Root(std::string("(;GM[1]SZ[19]") + c.header + ")");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(RowIds(View(root)), c.rows);
    }
    // A licensed collection shows no rights notice.
    Node* licensed = Root("(;GM[1]SZ[19]PB[b]CP[Licensed])");
    ASSERT_NE(licensed, nullptr);
    EXPECT_EQ(RowIds(View(licensed)), (std::vector<int>{kIdPB, kIdCP}));
    // Only the flag changes between the two checks, and the CP text stays in the header. A new
    // view is made for the second check, so the flag is read while the rows are being built.
    licensed->SetFlag(Node::kReserved, true);
    EXPECT_EQ(RowIds(View(licensed)), (std::vector<int>{kIdPB}));
    EXPECT_TRUE(View(nullptr)->rows().empty());
}

TEST_F(GameInfoViewTest, GroupsAreSpacedAndValuesLineUpWithinAGroup) {
    // Two players: 16 from the top, 2 apart, 16 from the bottom.
    GameInfoView* players = View(Root("(;GM[1]SZ[19]PB[Black]PW[White])"));
    ASSERT_EQ(players->rows().size(), 2u);
    const QRect first = players->rows()[0]->geometry(), second = players->rows()[1]->geometry();
    EXPECT_EQ(first.top(), 16);
    // bottom() is the last pixel inside the row, so the free space is the difference less 1. A
    // first row from 16 to 35 and a second one starting at 38 leave 38 - 35 - 1 = 2.
    EXPECT_EQ(second.top() - first.bottom() - 1, 2);
    EXPECT_EQ(players->height() - second.bottom() - 1, 16);
    EXPECT_EQ(players->width(), 320);

    // Three groups: 14 between them.
    GameInfoView* groups = View(Root("(;GM[1]SZ[19]PB[Black]DT[2001-05-03]GN[Final])"));
    ASSERT_EQ(groups->rows().size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(groups->rows()[i]->y() - groups->rows()[i - 1]->geometry().bottom() - 1, 14);
    }
    // One group number per row, in the same order as rows(). Here each row is a group of its own,
    // which is why the wider spacing of 14 applies between all three.
    EXPECT_EQ(groups->rowGroups(), (std::vector<int>{0, 1, 2}));

    // The values of labelled rows of one group share a left edge; the column follows the
    // widest name of the group, not the names of another group.
    GameInfoView* details =
        View(Root("(;GM[1]SZ[19]PB[Black]PW[White]RE[B+R]GN[Final]KM[6.5]OH[2]RU[Japanese])"));
    GameInfoPropView* name = Row(details, kIdGN);
    GameInfoPropView* komi = Row(details, kIdKM);
    GameInfoPropView* oldHandicap = Row(details, kIdOH);
    ASSERT_TRUE(name && komi && oldHandicap);
    EXPECT_EQ(ValueLeft(name), ValueLeft(komi));
    EXPECT_EQ(ValueLeft(name), ValueLeft(oldHandicap));
    // The old handicap row has the widest name here, so its value starts right after its own name
    // plus the gap. The game name and komi rows are moved to that same column.
    EXPECT_EQ(oldHandicap->content()->x(), oldHandicap->naturalLabelWidth() + GameInfoPropView::kLabelGap);
    GameInfoPropView* black = Row(details, kIdPB);
    GameInfoPropView* white = Row(details, kIdPW);
    EXPECT_EQ(ValueLeft(black), ValueLeft(white));
    EXPECT_EQ(black->label()->width(), white->label()->width()) << "the mark column of the players";
    // The positions compared are those inside the rows: the players' column is set by mark and
    // stone, the komi column by the names of its own group.
    EXPECT_NE(black->content()->x(), komi->content()->x());
    // Every row lies inside the margins.
    for (GameInfoPropView* row : details->rows()) {
        // With a width of 320 and a margin of 10 on both sides, rows must stay between 10 and 310.
        EXPECT_GE(row->x(), 10);
        EXPECT_LE(row->geometry().right() + 1, 310);
    }
}

TEST_F(GameInfoViewTest, TheControllerFitsItsViewAndKnowsWhatMayBeEdited) {
    Node* root = Root("(;GM[1]SZ[19]PB[Black]PW[White]GN[Final]GC[A comment])");
    ASSERT_NE(root, nullptr);
    GameInfoViewController controller;
    controller.setRootNode(root, nullptr);
    controller.setMoveNumber(12);
    EXPECT_EQ(controller.moveNumber(), 12);
    // Setting a root clears the move number even when it is the same root. Code that wants both
    // must therefore set the root first and the move number after it.
    controller.setRootNode(root, nullptr);
    EXPECT_EQ(controller.moveNumber(), 0) << "a new root starts without a move";
    // Has to be asked before gameInfoView(), which creates the view on demand. Until then the
    // controller knows only its fixed width and reports a height of 0.
    EXPECT_EQ(controller.computeContentSize(), QSize(320, 0)) << "no view yet";
    GameInfoView* view = controller.gameInfoView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller.contentSizeForViewInPopover(), QSize(320, view->fittingSize().height()));
    EXPECT_EQ(controller.sizeForViewInPopover(), controller.contentSizeForViewInPopover());
    EXPECT_EQ(view->height(), view->rows().back()->geometry().bottom() + 1 + 16);
    EXPECT_TRUE(controller.canEditGameInfo());
    // The same flag that hides the rights notice also locks the header against editing. The
    // controller reads it at each call, so the answer follows the flag without setting the root
    // again.
    root->SetFlag(Node::kReserved, true);
    EXPECT_FALSE(controller.canEditGameInfo());
    root->SetFlag(Node::kReserved, false);
    // Rebuilt rows after a change of the header.
    root->SetPropFromText(118, 19, String8("Meijin"));
    // The view works from the root it already holds, so no argument is needed. Fetch rows again
    // after this call, as the next line does, instead of keeping pointers from before it.
    view->refreshAfterGameInfoChange();
    EXPECT_NE(Row(view, 118), nullptr);
}

// The popover of a window's game, shown through the main view's command.
class GameInfoPopoverTest : public AppTest {
protected:
    // These tests open real documents, so the application delegate has to finish its launch before
    // a test body starts.
    void SetUp() override {
        AppTest::SetUp();
        delegate().applicationDidFinishLaunching();
    }
    // Gives null when there is no popover object, when nothing is shown and when the popover shown
    // belongs to another kind of controller. A null result therefore says only that no game
    // information is on screen.
    static GameInfoViewController* Shown() {
        CgPopovers* popovers = CgPopovers::popovers();
        return popovers != nullptr ? dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover())
                                   : nullptr;
    }
    TempFolder m_files;
};

// Revert to Saved asks first: its question is answered with Revert from inside its loop.
void AnswerRevert() {
    // The timer of 0 only queues the click, which then runs in the message box's own event loop.
    // AnswerRevert must therefore be called before the revert, which blocks until the box is
    // answered. If no box is visible when the timer fires, nothing is clicked.
    QTimer::singleShot(0, [] {
        if (QMessageBox* box = VisibleMessageBox()) box->button(QMessageBox::Discard)->click();
    });
}

TEST_F(GameInfoPopoverTest, ThePopoverClosesWhenItsGameGoes) {
    const std::string path =
        m_files.Write("two.sgf", "(;GM[1]SZ[19]PB[One]PW[Two]GN[First];B[pd])(;GM[1]SZ[19]PB[Three]GN[Second])");
    KovaldiDocument* document = Open(path);
    ASSERT_NE(document, nullptr);
    GamesAndBoardView* view = document->gamesWithBoard();
    GamesTab* tab = document->tab();

    // A revert frees every game of the file.
    view->executeUICmd(4072);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->rootNode(), tab->Record().CurrentNode()->Root());
    EXPECT_EQ(Shown()->canEditGameInfo(), true);
    document->setDirty(true);
    AnswerRevert();
    ASSERT_TRUE(document->revertDocumentToSaved());
    Settle();
    EXPECT_EQ(Shown(), nullptr);

    // Deleting the shown game closes it; deleting another game leaves it.
    view->executeUICmd(4072);
    ASSERT_NE(Shown(), nullptr);
    // Fetched anew because the revert replaced the trees: a root remembered from before it would
    // point to freed memory.
    Node* shownRoot = Shown()->rootNode();
    // The file has two games, so the one not shown is at index 1 if the shown game is at 0, and
    // otherwise at 0.
    const int other = tab->Games().At(0)->Root() == shownRoot ? 1 : 0;
    tab->DeleteGames(List::InitWithValue(other));
    Settle();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->rootNode(), shownRoot);
    // After the first deletion only the shown game is left, so it is now at index 0 whichever
    // place it had before.
    tab->DeleteGames(List::InitWithValue(0));
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    document->setDirty(false);
}

// The popover of a folder's window closes when the file's own window frees the game.
TEST_F(GameInfoPopoverTest, ThePopoverClosesWhenAnotherWindowFreesItsGame) {
    std::filesystem::create_directory(m_files.File("games"));
    const std::string path = m_files.Write("games/a.sgf", "(;GM[1]SZ[9]PB[One]GN[a];B[ee];W[cc])");
    // The file is opened in its own window first and the folder that contains it second, which
    // makes the folder documents()[1] below.
    KovaldiDocument* single = Open(path);
    ASSERT_NE(single, nullptr);
    KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(m_files.File("games")));
    Settle();
    ASSERT_EQ(controller().documents().size(), 2);
    KovaldiDocument* folder = controller().documents()[1];
    folder->gamesWithBoard()->executeUICmd(4072);
    ASSERT_NE(Shown(), nullptr);
    // The test depends on this: both windows must share one tree. If each had its own copy, the
    // revert in the file's window would not free the game that the popover shows, and the popover
    // would have no reason to close.
    ASSERT_EQ(Shown()->rootNode(), single->tab()->Record().CurrentNode()->Root());
    single->setDirty(true);
    AnswerRevert();
    ASSERT_TRUE(single->revertDocumentToSaved());
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    single->setDirty(false);
    folder->setDirty(false);
}

TEST_F(GameInfoPopoverTest, ProblemTabsMayNotEditGameInformation) {
    KovaldiDocument* document = Open(m_files.Write("p.prb", "(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B];B[ee]C[RIGHT])"));
    ASSERT_NE(document, nullptr);
    // Makes sure the file really opened as a problem tab. The root has no reserved flag set, so
    // the refusal below has to come from the kind of tab.
    ASSERT_EQ(document->tab()->TabType(), kTabProblems);
    document->gamesWithBoard()->executeUICmd(4072);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_FALSE(Shown()->canEditGameInfo());
}

// A click on the game name goes through the application's link handler, which filters
// the library tab to exactly that game, names with "|", "#", "&" and "%" included.
TEST_F(GameInfoPopoverTest, AClickOnTheGameNameFiltersTheLibraryToThatGame) {
    // Names with a special character stand beside the pieces a careless split would give: "A|B"
    // with "A" and "B", "X#12" with "X" and "12", "Go & Chess" with "Go". A link read as an
    // alternative or cut short would then show the wrong game or more than one.
    const char* const names[] = {"A|B", "A", "B", "X#12", "X", "12", "50%", "Go & Chess", "Go"};
    std::string sgf;
    // Each game has two moves, so that the link to move 2 has a node to land on.
    for (const char* name : names) sgf += std::string("(;GM[1]SZ[19]PB[p]GN[") + name + "];B[pd];W[dp])";
    const std::string path = m_files.Write("library.sgf", sgf);
    KovaldiDocument* library = controller().makeUntitledDocumentOfType(QStringLiteral("Pro Library"), nullptr);
    ASSERT_NE(library, nullptr);
    controller().addDocument(library);
    GamesTab* tab = library->tab();
    ASSERT_EQ(tab->TabType(), kTabLibrary);
    String8 file;
    file.AssignText(path.c_str());
    tab->Files().AddFile(file, nullptr, true);
    ASSERT_EQ(tab->Games().Count(), int(std::size(names)));

    for (const char* name : names) {
        SCOPED_TRACE(name);
        Node* root = nullptr;
        // The filter of the previous round is still active here. The search therefore runs over
        // Count(), which includes hidden games, and compares names, because a game's index can
        // change when the filter does.
        for (int i = 0; i < tab->Games().Count() && root == nullptr; ++i) {
            String8 gn;
            tab->Games().At(i)->Root()->GetPropText(kIdGN, gn);
            if (gn.EqualsText(name)) root = tab->Games().At(i)->Root();
        }
        ASSERT_NE(root, nullptr);
        // The view stands alone, with no popover or controller around it, so the click can reach
        // the library only through the application's link handler. Move 2 becomes the "#2" at the
        // end of the link.
        GameInfoView view(QRect(0, 0, 320, 1000), root, 2);
        GameInfoPropView* row = nullptr;
        for (GameInfoPropView* candidate : view.rows()) {
            if (candidate->propID() == kIdGN) row = candidate;
        }
        ASSERT_NE(row, nullptr);
        view.show();
        QTest::mouseClick(row->content(), Qt::LeftButton, Qt::NoModifier, row->content()->rect().center());
        Settle();
        ASSERT_EQ(tab->Games().VisibleCount(), 1);
        String8 shown;
        // With a single game visible, index 0 is that game. Reading its name shows that the right
        // game was kept and not just the right number of games.
        tab->Games().At(0)->Root()->GetPropText(kIdGN, shown);
        EXPECT_STREQ(shown.Text(), name);
        // The move number of the link is the node shown.
        EXPECT_EQ(tab->Record().CurrentNode(), root->NodeAtMove(2));
    }
    library->close();
}


// A result written out in words is longer than the players' rows can give it: the result
// ends in an ellipsis and the names show whole, at the popover's width.
TEST_F(GameInfoPopoverTest, ALongResultGivesWayToTheNames) {
    KovaldiDocument* document = Open(m_files.Write(
        "resign.sgf", "(;GM[1]SZ[19]PW[Kato Masao]PB[Otake Hideo]RE[White wins by resignation];B[pd];W[dp])"));
    ASSERT_NE(document, nullptr);
    document->gamesWithBoard()->executeUICmd(4072);
    Settle();
    ASSERT_NE(Shown(), nullptr);
    auto* view = dynamic_cast<GameInfoView*>(Shown()->view());
    ASSERT_NE(view, nullptr);
    int players = 0;
    for (GameInfoPropView* row : view->rows()) {
        if (row->propID() != kIdPB && row->propID() != kIdPW) continue;
        ++players;
        SCOPED_TRACE(row->content()->text().toStdString());
        const QFontMetrics name(row->content()->font());
        // The label is at least as wide as the full name in its font, so the name needs no
        // shortening.
        EXPECT_GE(row->content()->width(), name.horizontalAdvance(row->content()->text()));
        EXPECT_LE(row->x() + row->width(), view->width());
        const QFontMetrics result(row->label()->font());
        // The text as drawn, possibly shortened, while label()->text() keeps the whole result. The
        // checks below need both: the full text is still stored, but what is shown must fit the
        // label and end in an ellipsis.
        const QString shown = row->shownLabelText();
        EXPECT_LE(result.horizontalAdvance(shown), row->label()->width());
        if (row->propID() == kIdPW) {
            EXPECT_EQ(row->label()->text(), QStringLiteral("White wins by resignation"));
            EXPECT_TRUE(shown.startsWith(QStringLiteral("White")));
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        }
    }
    // Without this count the test would pass with no player rows at all, since the loop skips
    // every other row.
    EXPECT_EQ(players, 2);
}

// The toolbar's Game Information button closes the popover it opened, as the menu key
// does; Escape closes it too.
TEST_F(GameInfoPopoverTest, TheToolbarButtonAndEscapeCloseThePopover) {
    KovaldiDocument* document = Open(m_files.Write("one.sgf", "(;GM[1]SZ[19]PW[Kato]PB[Otake]RE[W+R];B[pd])"));
    ASSERT_NE(document, nullptr);
    KovaldiWindow* window = document->windowController()->window();
    QWidget* button = nullptr;
    // The button is found by the command number stored in its action, so the test does not depend
    // on its title or its place in the toolbar.
    for (QAction* action : window->toolbarActions()) {
        if (action->data().toInt() == 4072) button = window->toolbar()->widgetForAction(action);
    }
    ASSERT_NE(button, nullptr);
    auto click = [&] {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        Settle();
    };
    click();
    ASSERT_NE(Shown(), nullptr);
    // The second click must end with the popover closed. If the press closed it and the release
    // then ran the command again, it would be back on screen here.
    click();
    EXPECT_EQ(Shown(), nullptr);
    click();
    ASSERT_NE(Shown(), nullptr);

    // The key goes to the board in the window below, not to the popover, so the document's window
    // must pass Escape on to an open popover. The last part sends the key to the popover's own
    // view, which is a separate path.
    QTest::keyClick(document->gamesWithBoard()->viewOfPane(kPaneBoard), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Shown(), nullptr);
    // Escape in the popover itself.
    click();
    ASSERT_NE(Shown(), nullptr);
    QTest::keyClick(Shown()->view(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
