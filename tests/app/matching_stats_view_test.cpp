// The matching statistics of the replay bar and the games count readout, each alone: the
// texts and icons for the matcher's answers, the reset outside matching mode, the sizes,
// and the readout's labels for filtered and unfiltered lists.

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "app/games_filter_readout.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/matching_stats_view.h"
#include "app/zi_winning_stats.h"
#include "app_test_fixture.h"
#include "core/collection/library_matcher.h"
#include "core/command/games_tab.h"
#include "kit/nsui_label.h"

namespace {

using MatchingStatsViewTest = AppTest;
using GamesFilterReadoutTest = AppTest;

// A parent that says its width is compact, as a narrow window's bar does.
class CompactHost : public NSUIView {
public:
    bool isCompactWidth() const override { return true; }
};

// Each row gives the number of games n, the counts of the moves A, B and C, and the count of the
// remaining moves, shown as "*". The star takes its place by size and only three entries fit: with
// 40, 30, 10 and 20 of 100 games it comes third and pushes C out.
TEST(MatchingStatsTexts, MovesTextRanksTheOtherMoves) {
    struct Case {
        const char* name;
        int n, a, b, c, other;
        const char* text;
        // The default lets the rows for finished searches leave the flag out.
        bool partial = false;
    };
    const Case cases[] = {
        {"no games", 0, 0, 0, 0, 0, ""},
        {"a partial search marks its shares", 30000, 15000, 6000, 3000, 900, "A: \u224850%  B: \u224820%  C: \u224810%",
         true},
        {"a partial search without games", 0, 0, 0, 0, 0, "", true},
        {"others between B and C", 100, 40, 30, 10, 20, "A: 40%  B: 30%  *: 20%"},
        {"a tie puts A first", 100, 40, 0, 0, 40, "A: 40%  *: 40%  "},
        {"others most frequent", 10, 2, 1, 0, 7, "*: 70%  A: 20%  B: 10%"},
        {"all games play A", 12, 12, 0, 0, 0, "A: 100%    "},
        {"three continuations", 3, 1, 1, 1, 0, "A: 33%  B: 33%  C: 33%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchingStatsView::movesText(c.n, c.a, c.b, c.c, c.other, c.partial), QString::fromUtf8(c.text));
    }
}

TEST(MatchingStatsTexts, EachAreaHasItsIcon) {
    struct Case {
        int area;
        const char* image;
    };
    // The areas 0 to 11 have fixed icons, with 1 and 2 sharing one as 0 and 3 do. The last two
    // rows lie outside that range, one above and one below, and must fall back to the whole board.
    const Case cases[] = {{0, "pattern-whole"},         {1, "pattern-recent"},        {2, "pattern-recent"},
                          {3, "pattern-whole"},         {4, "pattern-top-left"},      {5, "pattern-top-right"},
                          {6, "pattern-bottom-left"},   {7, "pattern-bottom-right"},  {8, "pattern-top"},
                          {9, "pattern-left"},          {10, "pattern-right"},        {11, "pattern-bottom"},
                          {12, "pattern-whole"},        {-1, "pattern-whole"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(MatchingStatsView::imageNameForArea(c.area), QLatin1String(c.image));
    }
}

// One view goes through a whole session here: no tab, matching mode, a running search, and the
// mode left again. The steps build on each other, so their order matters.
TEST_F(MatchingStatsViewTest, FollowsTheTabInAndOutOfMatchingMode) {
    QString error;
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    MatchingStatsView view(QRect(0, 0, 300, 40));
    // Without a tab it is the icon alone, and refreshing does nothing.
    EXPECT_EQ(view.sizeThatFits(QSize()), QSize(40, 40));
    view.refreshStatsView();
    view.setGamesTab(tab);

    // The assertion checks that the mode was really taken; otherwise the rows below would run
    // against a view in its reset state.
    tab->SetContestMode(6, true);
    ASSERT_EQ(tab->ShownContestMode(), 6);
    struct Case {
        const char* name;
        int area, n, other;
        bool partial;
        int a, b, c, black, white;
        const char* count;
        const char* moves;
        const char* icon;
    };
    const Case cases[] = {
        {"no matches", 0, 0, 0, false, 0, 0, 0, 55, 45, "0 \u3009", "", "pattern-whole"},
        {"a partial count", 12, 1234, 0, true, 1234, 0, 0, 50, 50, "1234+ \u3009", "A: \u2248100%    ", "pattern-whole"},
        {"partial shares", 5, 30000, 6000, true, 12000, 9000, 3000, 40, 60, "30000+ \u3009",
         "A: \u224840%  B: \u224830%  *: \u224820%", "pattern-top-right"},
        {"recent moves", 2, 100, 20, false, 40, 30, 10, 25, 75, "100 \u3009", "A: 40%  B: 30%  *: 20%",
         "pattern-recent"},
        {"top left", 4, 10, 0, false, 5, 5, 0, 0, 0, "10 \u3009", "A: 50%  B: 50%  ", "pattern-top-left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->SetMatch(c.area);
        // The statistics are set without naming a tab, so they are state shared beyond this view.
        // Both calls must come before the refresh that the checks rely on.
        SetLibraryMatchStatistics(c.n, c.other, c.partial);
        const int counts[3] = {c.a, c.b, c.c};
        SetLibraryMoveStatistics(counts, c.black, c.white);
        view.refreshStatsView();
        EXPECT_EQ(view.countLabel()->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(view.movesLabel()->text(), QString::fromUtf8(c.moves));
        EXPECT_EQ(view.josekiIconName(), QLatin1String(c.icon));
        // The winner figures go in as whole percents and come back as fractions: 55 is read as
        // 0.55.
        EXPECT_DOUBLE_EQ(view.winningStats()->blackPercent(), c.black * 0.01);
        EXPECT_DOUBLE_EQ(view.winningStats()->whitePercent(), c.white * 0.01);
    }
    const QSize fits = view.sizeThatFits(QSize());
    EXPECT_EQ(fits.height(), 40);
    // The room for two labels, the 40 wide icon and the fixed gaps are added and rounded up, so
    // that no label is cut by a fraction of a pixel. A label width of 70.2 would give 195.4 and so
    // 196.
    EXPECT_EQ(fits.width(), int(std::ceil(2 * view.moveLabelWidth() + 10 + 40 + 5)));

    // A running search hides the numbers and shows its own area.
    view.setMatchTypeWhileAnimating(9);
    // The tab's own area is still 4 from the last row, so the icon "pattern-left" can only come
    // from the area 9 set for the animation.
    view.startAnimatingMatching();
    EXPECT_TRUE(view.countLabel()->isHidden());
    EXPECT_TRUE(view.movesLabel()->isHidden());
    EXPECT_TRUE(view.winningStats()->isHidden());
    EXPECT_EQ(view.josekiIconName(), QLatin1String("pattern-left"));
    view.stopAnimatingMatching();
    EXPECT_FALSE(view.countLabel()->isHidden());

    // Leaving the mode resets the view.
    tab->SetContestMode(0, true);
    // The last row's ten games were not cleared by the test, so the empty labels and zero
    // percentages come from the mode and not from missing numbers.
    view.refreshStatsView();
    EXPECT_EQ(view.josekiIconName(), QLatin1String("matching.png"));
    EXPECT_TRUE(view.countLabel()->text().isEmpty());
    EXPECT_TRUE(view.movesLabel()->text().isEmpty());
    EXPECT_EQ(view.winningStats()->blackPercent(), 0);
    EXPECT_EQ(view.winningStats()->whitePercent(), 0);
    EXPECT_EQ(view.sizeThatFits(QSize()), QSize(40, 40));

    // In a compact bar the icon is narrower and hidden.
    CompactHost host;
    // The host is passed as the parent, which owns the view and deletes it, so there is no delete
    // here. It is also where the view learns that its width is compact.
    auto* compact = new MatchingStatsView(QRect(0, 0, 200, 40), &host);
    EXPECT_EQ(compact->iconWidth(), 36);
    EXPECT_EQ(compact->sizeThatFits(QSize()), QSize(36, 40));
    compact->setGamesTab(tab);
    compact->refreshStatsView();
    EXPECT_TRUE(compact->josekiIcon()->isHidden());
}

// A click on the view opens the matching window for the tab's position.
TEST_F(MatchingStatsViewTest, AClickOpensTheMatchingWindow) {
    QString error;
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
    ASSERT_NE(document, nullptr);
    MatchingStatsView view(QRect(0, 0, 300, 40));
    view.setGamesTab(document->tab());
    view.show();
    // Counts the open documents whose tab is a matching tab; each comparison adds 0 or 1.
    auto matchingWindows = [this] {
        int count = 0;
        for (KovaldiDocument* open : controller().documents()) count += open->tab()->TabType() == kTabMatching;
        return count;
    };
    // Starting from zero makes sure that the one window found later was opened by the click.
    ASSERT_EQ(matchingWindows(), 0);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 30));
    Settle();
    EXPECT_EQ(matchingWindows(), 1);
}

TEST_F(GamesFilterReadoutTest, ShowsTheTotalOrTheGamesLeft) {
    struct Case {
        const char* name;
        int accepted, total;
        const char* shown;
        bool bold;
        const char* spoken;
    };
    const Case cases[] = {
        {"unfiltered", 120, 120, "120", false, "120 games"},
        {"filtered", 7, 120, "7", true, "7 games / 120 games"},
        {"one game", 1, 1, "1", false, "1 game"},
        {"empty", 0, 0, "0", false, "0 games"},
    };
    GamesFilterReadout readout(QRect(0, 0, 60, 22));
    EXPECT_TRUE(readout.showTotalOnly());
    // The readout is kept across the rows, so "one game" also checks the way back from the
    // filtered, bold display to the plain total.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        readout.setNumAccepted(c.accepted, c.total);
        // The label to check is picked by the readout's own answer, yet a wrong answer is still
        // caught: in the filtered row it would pick the total, whose text is "120" and not "7".
        NSUILabel* shown = readout.showTotalOnly() ? readout.labelTotal() : readout.labelAccepted();
        NSUILabel* other = readout.showTotalOnly() ? readout.labelAccepted() : readout.labelTotal();
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(other->isHidden());
        EXPECT_EQ(shown->text(), QLatin1String(c.shown));
        EXPECT_EQ(shown->font().bold(), c.bold);
        // Only the bit for the right edge is tested, so vertical alignment flags may be set beside
        // it.
        EXPECT_TRUE(shown->textAlignment() & Qt::AlignRight);
        // The total's label is kept up to date even while it is hidden.
        EXPECT_EQ(readout.labelTotal()->text(), QString::number(c.total));
        EXPECT_EQ(readout.accessibleName(), QLatin1String(c.spoken));
        EXPECT_EQ(readout.numAccepted(), c.accepted);
        EXPECT_EQ(readout.numTotal(), c.total);
    }
}

}  // namespace
