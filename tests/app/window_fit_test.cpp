// What a new document window shows at its default size: texts that do not fit their
// place end in an ellipsis or get smaller instead of being cut or drawn over each other,
// and new windows fit the screen, one below and right of the other.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/games_and_board_view.h"
#include "app/games_filter_readout.h"
#include "app/games_search_bar.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_window.h"
#include "app/mg_list_view.h"
#include "app/tools_button.h"
#include "app/tools_line.h"
#include "app/tools_line_label.h"
#include "app/window_placement.h"
#include "app_test_fixture.h"
#include "kit/eliding_header_view.h"
#include "kit/nsui_label.h"
#include "support/temp_folder.h"

namespace {

const QString kEllipsis = QString(QChar(0x2026));

class WindowFitTest : public AppTest {
protected:
    // Opens the text as a file in a window of the default size.
    KovaldiDocument* OpenAtDefaultSize(const char* name, const std::string& sgf) {
        KovaldiDocument* document = Open(folder.Write(name, sgf));
        if (document == nullptr) return nullptr;
        QWidget* window = document->gamesWithBoard()->window();
        window->resize(kDefaultWindowWidth, kDefaultWindowHeight);
        Settle();
        document->gamesWithBoard()->layoutIfNeeded();
        return document;
    }
    static double TextWidth(const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text);
    }
    TempFolder folder;
};

// Two games, so that the games list shows beside the board; long names.
const char kLongNames[] =
    "(;GM[1]FF[4]SZ[19]PW[Kobayashi Satoru Honinbo Meijin Judan]PB[Takemiya Masaki Kisei Oza Gosei]"
    "RE[W+R];B[pd];W[dp])(;GM[1]FF[4]SZ[19]PW[Cho Chikun]PB[Otake Hideo];B[pd])";

TEST_F(WindowFitTest, LongPlayerNamesEndInAnEllipsisAndStayApart) {
    KovaldiDocument* document = OpenAtDefaultSize("long.sgf", kLongNames);
    ASSERT_NE(document, nullptr);
    CgPlayerView* bar = document->gamesWithBoard()->playerView();
    bar->layoutIfNeeded();
    CgPlayerLabel* white = bar->whitePlayerLabel();
    CgPlayerLabel* black = bar->blackPlayerLabel();
    ASSERT_TRUE(white->text().startsWith(QStringLiteral("Kobayashi")));
    EXPECT_FALSE(white->geometry().intersects(black->geometry()));
    for (CgPlayerLabel* label : {white, black}) {
        SCOPED_TRACE(label->text().toStdString());
        const QString shown = label->shownText();
        EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
        EXPECT_LE(TextWidth(label->font(), shown), label->width());
    }
    // A short name shows whole.
    white->setText(QStringLiteral("Cho"));
    EXPECT_EQ(white->shownText(), QStringLiteral("Cho"));
}

TEST_F(WindowFitTest, TheGameCountShowsWhole) {
    KovaldiDocument* document = OpenAtDefaultSize("long.sgf", kLongNames);
    ASSERT_NE(document, nullptr);
    GamesSearchBar* bar = document->gamesWithBoard()->searchBar();
    GamesFilterReadout* readout = bar->textField();
    for (int count : {2, 10000, 1234567}) {
        SCOPED_TRACE(count);
        readout->setNumAccepted(count, count);
        bar->layoutIfNeeded();
        readout->layoutIfNeeded();
        NSUILabel* total = readout->labelTotal();
        EXPECT_EQ(total->text(), QString::number(count));
        EXPECT_GE(total->width(), TextWidth(total->font(), total->text()));
        // Clear of the divider and the player bar's ring beyond the bar's right edge.
        EXPECT_LE(readout->geometry().right(), bar->width() - 6);
    }
}

TEST_F(WindowFitTest, NarrowColumnTitlesEndInAnEllipsis) {
    KovaldiDocument* document = OpenAtDefaultSize("long.sgf", kLongNames);
    ASSERT_NE(document, nullptr);
    QTableView* table = document->gamesWithBoard()->playersList()->tableView();
    auto* header = dynamic_cast<ElidingHeaderView*>(table->horizontalHeader());
    ASSERT_NE(header, nullptr);
    const QString title = QStringLiteral("Average year");
    const QString narrow = header->shownTitle(title, 56, false);
    EXPECT_TRUE(narrow.endsWith(kEllipsis)) << narrow.toStdString();
    EXPECT_TRUE(narrow.startsWith(QStringLiteral("A"))) << narrow.toStdString();
    EXPECT_LE(TextWidth(header->font(), narrow), 56);
    EXPECT_EQ(header->shownTitle(title, 200, true), title);
    // Every title of the real list as its column shows it.
    for (int column = 0; column < header->count(); ++column) {
        const QString text = table->model()->headerData(column, Qt::Horizontal).toString();
        const QString shown = header->shownTitle(text, header->sectionSize(column), false);
        EXPECT_LE(TextWidth(header->font(), shown), header->sectionSize(column)) << text.toStdString();
    }
}

TEST_F(WindowFitTest, ToolsRowTitlesStayClearOfTheirButtons) {
    for (int title : {4307, 3465, 4047}) {
        SCOPED_TRACE(title);
        ToolsLine line(QRect(), title, true, nullptr, nullptr);
        for (int id : {4433, 4279, 4490, 4881, 4491}) line.addButton(new ToolsButton(QRect(), id, nullptr, nullptr));
        line.resize(320, 46);
        line.setNeedsLayout();
        line.layoutIfNeeded();
        const NSUILabel* label = line.label();
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_LE(TextWidth(label->font(), label->text()), label->width()) << label->text().toStdString();
        EXPECT_LT(label->geometry().right(), line.buttons()[0]->geometry().left());
    }
}

struct PlaceCase {
    const char* name;
    QRect area;
    int index;
    QRect expected;
};

TEST(WindowPlacement, NewWindowsFitTheFreeAreaAndCascade) {
    const QMargins frame(1, 32, 1, 1);
    const QSize content(kDefaultWindowWidth, kDefaultWindowHeight);
    const QSize outer(kDefaultWindowWidth + 2, kDefaultWindowHeight + 33);
    const QRect small(0, 27, 1366, 741);  // 1366 by 768 under a 27-point panel
    const QRect large(0, 0, 1600, 1000);
    const PlaceCase cases[] = {
        {"first window at the free area's corner", small, 0, QRect(QPoint(0, 27), outer)},
        {"second one step on", small, 1, QRect(QPoint(24, 51), outer)},
        {"the last step that fits", small, 2, QRect(QPoint(48, 75), outer)},
        {"the step that would leave the screen starts again", small, 3, QRect(QPoint(0, 27), outer)},
        {"a large screen cascades further", large, 5, QRect(QPoint(120, 120), outer)},
        {"a tiny screen cuts the window", QRect(0, 0, 800, 600), 3, QRect(0, 0, 800, 600)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceNewWindow(c.area, content, frame, c.index);
        EXPECT_EQ(placed, c.expected);
        EXPECT_TRUE(c.area.contains(placed));
    }
}

TEST_F(WindowFitTest, NewWindowsOpenOnTheScreenOneBelowTheOther) {
    KovaldiDocument* first = Open(folder.Write("one.sgf", "(;GM[1]FF[4]SZ[19];B[pd])"));
    KovaldiDocument* second = Open(folder.Write("two.sgf", "(;GM[1]FF[4]SZ[19];B[dd])"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Settle();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget* a = first->gamesWithBoard()->window();
    QWidget* b = second->gamesWithBoard()->window();
    const QRect outer = a->frameGeometry(), inner = a->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    EXPECT_TRUE(area.contains(outer));
    EXPECT_TRUE(area.contains(b->frameGeometry()));
    EXPECT_EQ(a->width(), std::min(kDefaultWindowWidth, area.width() - frame.left() - frame.right()));
    EXPECT_EQ(a->height(), std::min(kDefaultWindowHeight, area.height() - frame.top() - frame.bottom()));
    const QSize content(kDefaultWindowWidth, kDefaultWindowHeight);
    EXPECT_EQ(outer.topLeft(), PlaceNewWindow(area, content, frame, 0).topLeft());
    EXPECT_EQ(b->frameGeometry().topLeft(), PlaceNewWindow(area, content, frame, 1).topLeft());
}

}  // namespace
