/*
 * Hosts the portable board view in a plain widget. A private subclass turns the portable view's
 * invalidations into widget updates and gives it a drawer on that widget. Layout places the board
 * as a centred square, and painting first fills the dirty area and then lets the portable view
 * draw over it. The outer main view holds one such board, forwards node changes and refreshes to
 * it, and answers the remaining calls with nothing.
 */
#include "app/stand_in_main_view.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "app/kovaldi_document.h"
#include "app/startup_report.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/view/colors.h"
#include "core/view/go_board_view.h"
#include "kit/cg_drawer.h"
#include "kit/color_bridge.h"

namespace {

constexpr int kBoardPane = 14;

KvRect KvRectOf(const QRect& rect) { return KvRect{rect.x(), rect.y(), rect.width(), rect.height()}; }

// With KV_REPORT_BOARD_POINTS set, the screen position of every point's cell goes to the
// standard output after the first paint, for tests that read the board off the screen.
void ReportBoardPoints(const GoBoardView& view, const GoBoard& board, const QWidget& widget) {
    // The point list ends with a zero entry, and points the view has no cell for are left out of
    // the output.
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        KvRect cell;
        if (!view.CellRectOfPoint(*q, cell)) continue;
        String8 vertex;
        PointToText(*q, vertex, board.boardSize);
        const QPoint at = widget.mapToGlobal(QPoint(cell.x, cell.y));
        std::printf("board-point %s %d %d %d\n", vertex.c_str(), at.x(), at.y(), cell.width + 1);
    }
    std::printf("board-points-end\n");
    std::fflush(stdout);
}

}  // namespace

class StandInBoardView::WidgetBoardView : public GoBoardView {
public:
    WidgetBoardView(ViewContent& content, QWidget* widget) : GoBoardView(content), m_widget(widget) {}
    // The second corner is exclusive: x1 = 10 and x2 = 30 update a strip 20 wide. With whole set,
    // the corners are ignored.
    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override {
        if (whole) {
            m_widget->update();
        } else {
            m_widget->update(QRect(x1, y1, x2 - x1, y2 - y1));
        }
    }
    Drawer* CreateDrawer(int) override { return new CgDrawer(m_widget); }

private:
    QWidget* m_widget;
};

StandInBoardView::StandInBoardView(GamesTab* tab, QWidget* parent) : NSUIView(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background for an opaque widget, so drawRect has to cover the whole
    // dirty area itself, even without a board.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a tab there is no portable view, which is why the methods below test m_view first.
    if (tab != nullptr) m_view = std::make_unique<WidgetBoardView>(tab->Record().View(), this);
    m_tab = tab;
}

StandInBoardView::~StandInBoardView() = default;

GoBoardView* StandInBoardView::portableView() const { return m_view.get(); }

void StandInBoardView::refresh() {
    if (m_view) m_view->Update();
}

void StandInBoardView::layoutSubviews() {
    if (!m_view) return;
    // The largest square that fits, centred.
    const int side = std::max(1, std::min(width(), height()));
    // A 300 by 200 widget gets a board of side 200 at x = 50, y = 0. The lower limit of 1 keeps
    // the side positive while the widget has no size. This drawer has no widget and serves the
    // layout only.
    CgDrawer measuring;
    m_view->Layout(KvRect{(width() - side) / 2, (height() - side) / 2, side, side}, &measuring);
    update();
}

void StandInBoardView::drawRect(QPainter& painter, const QRect& dirty) {
    painter.fillRect(dirty, QColorFromRGBA(ColorForIndex(2)));
    if (!m_view) return;
    CgDrawer drawer(this);
    m_view->DrawAll(&drawer, KvRectOf(dirty));
    // Only the first paint of this view reports. The points come after DrawAll and before
    // NoteBoardPainted, which may schedule the closing of all windows.
    if (!m_painted) {
        m_painted = true;
        if (std::getenv("KV_REPORT_BOARD_POINTS") != nullptr && m_tab != nullptr && m_tab->Record().Board() != nullptr) {
            ReportBoardPoints(*m_view, *m_tab->Record().Board(), *this);
        }
        NoteBoardPainted();
    }
}

StandInMainView::StandInMainView(const QRect& frame, KovaldiDocument* document) : NSUIView(frame), m_document(document) {
    m_board = new StandInBoardView(document != nullptr ? document->tab() : nullptr, this);
    m_board->setObjectName(QStringLiteral("board"));
}

StandInMainView::~StandInMainView() = default;

void StandInMainView::setDocument(KovaldiDocument* document) { m_document = document; }

KovaldiDocument* StandInMainView::document() const { return m_document; }

// The node itself is not used: the board follows the tab's view data.
void StandInMainView::setNode(Node*) { m_board->refresh(); }

void StandInMainView::refreshBoard() { m_board->refresh(); }

void StandInMainView::layoutPanes(long) { setNeedsLayout(); }

bool StandInMainView::isPaneVisible(int pane) const { return pane == kBoardPane; }

QWidget* StandInMainView::viewOfPane(int pane) const { return pane == kBoardPane ? m_board : nullptr; }

void StandInMainView::onIdle() {}

void StandInMainView::beforeFileSave() {}

void StandInMainView::executeUICmd(int) {}

void StandInMainView::windowWillClose() {}

void StandInMainView::refreshAfterWindowGetsFocus() {}

void StandInMainView::startActivityIndicatorFor(int) {}

void StandInMainView::stopActivityIndicators() {}

void StandInMainView::layoutSubviews() { m_board->setGeometry(rect()); }
