#include "app/mg_board_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <cstdio>
#include <cstdlib>

#include "app/kovaldi_document.h"
#include "app/startup_report.h"
#include "core/board/go_board.h"
#include "core/board/point_text.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/cg_drawer.h"
#include "kit/color_bridge.h"

namespace {

constexpr int kOptionMarkLabelStart = 248;
constexpr int kDeleteLastMoveCommand = 4145;
constexpr int kDeleteMoveCommand = 4073;
constexpr int kLabelMouseMode = 4;

KvRect KvRectOf(const QRect& rect) { return KvRect{rect.x(), rect.y(), rect.width(), rect.height()}; }

bool IsAsciiLetterOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsDeleteKey(int key) { return key == Qt::Key_Backspace || key == Qt::Key_Delete; }

// With KV_REPORT_BOARD_POINTS set, the screen position of every point's cell goes to the
// standard output after the first paint, for tests that read the board off the screen.
void ReportBoardPoints(const GoBoardView& view, const GoBoard& board, const QWidget& widget) {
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

MgGoBoardView::MgGoBoardView(ViewContent& content, MgBoardView* view) : GoBoardView(content), m_view(view) {}

MgGoBoardView::~MgGoBoardView() = default;

void MgGoBoardView::Update() {
    GoBoardView::Update();
    if (m_view) m_view->update();
}

void MgGoBoardView::Invalidate(int x1, int y1, int x2, int y2, bool whole) {
    if (!m_view) return;
    if (whole) {
        m_view->update();
    } else {
        m_view->update(QRect(x1, y1, x2 - x1, y2 - y1));
    }
}

Drawer* MgGoBoardView::CreateDrawer(int) { return new CgDrawer(m_view.data()); }

MgBoardView::MgBoardView(const QRect& frame, KovaldiDocument* doc, QWidget* parent)
    : NSUIView(frame, parent), document(doc) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    GamesTab* tab = doc != nullptr ? doc->tab() : nullptr;
    if (tab != nullptr) {
        boardView = new MgGoBoardView(tab->Record().View(), this);
        mouseTracker = new MouseTracker(tab);
    }
}

MgBoardView::~MgBoardView() { detachFromTab(); }

void MgBoardView::detachFromTab() {
    delete boardView;
    boardView = nullptr;
    delete mouseTracker;
    mouseTracker = nullptr;
    mouseIsCurrentlyDown = false;
}

void MgBoardView::refreshBoard() {
    if (boardView != nullptr) boardView->Update();
    update();
}

void MgBoardView::drawRect(QPainter& painter, const QRect& dirty) {
    painter.fillRect(dirty, QColorFromRGBA(ColorForIndex(2)));
    if (boardView == nullptr) return;
    CgDrawer drawer(this);
    boardView->Layout(KvRect{0, 0, width(), height()}, &drawer);
    boardView->DrawAll(&drawer, KvRectOf(dirty));
    if (!m_painted) {
        m_painted = true;
        GamesTab* tab = document ? document->tab() : nullptr;
        if (std::getenv("KV_REPORT_BOARD_POINTS") != nullptr && tab != nullptr && tab->Record().Board() != nullptr) {
            ReportBoardPoints(*boardView, *tab->Record().Board(), *this);
        }
        NoteBoardPainted();
    }
}

Point MgBoardView::getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt, bool* caps) const {
    const Qt::KeyboardModifiers mods = event->modifiers();
    *shift = (mods & Qt::ShiftModifier) != 0;
    *ctrl = (mods & Qt::ControlModifier) != 0;
    *alt = (mods & Qt::AltModifier) != 0;
    *caps = false;
    if (boardView == nullptr) return kNullPoint;
    const QPointF at = event->position();
    int point = kNullPoint;
    if (!boardView->PointAtPixel(int(at.x()), int(at.y()), &point)) return kNullPoint;
    return point;
}

void MgBoardView::mousePressEvent(QMouseEvent* event) { pressed(event); }

// The platform gives the second press of a double click as this event instead of a press.
void MgBoardView::mouseDoubleClickEvent(QMouseEvent* event) { pressed(event); }

bool MgBoardView::isSecondClickOnPlayedStone(const QMouseEvent* event, Point p) const {
    if (m_playedPoint == kNullPoint || p != m_playedPoint) return false;
    GamesTab* tab = document ? document->tab() : nullptr;
    GoBoard* board = tab != nullptr ? tab->Record().Board() : nullptr;
    if (board == nullptr || board->GetColor(p) != m_playedColor) return false;
    if (event->type() == QEvent::MouseButtonDblClick) return true;
    // A second press the platform did not make a double click (moved a little, say) is one
    // all the same when it comes as quickly; events without a time are not.
    const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return event->timestamp() != 0 && m_playedPressTime != 0 && event->timestamp() >= m_playedPressTime &&
           event->timestamp() - m_playedPressTime <= interval;
}

void MgBoardView::pressed(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point p = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    if (p == kNullPoint || mouseTracker == nullptr || mouseIsCurrentlyDown) return;
    // The second click of a double click lands on the stone the first one played: in a game
    // against the computer in the computer's turn, elsewhere on the move just made. The user
    // asked for one move; the press, its drags and its release do nothing.
    if (isSecondClickOnPlayedStone(event, p)) {
        m_playedPoint = kNullPoint;
        return;
    }
    m_playedPoint = kNullPoint;
    GamesTab* tab = document ? document->tab() : nullptr;
    GoBoard* board = tab != nullptr ? tab->Record().Board() : nullptr;
    m_pressTime = event->timestamp();
    m_pressOnEmptyPoint = !alt && board != nullptr && board->GetColor(p) == 0;
    mouseIsCurrentlyDown = true;
    mouseTracker->MouseDown(p, shift, ctrl, alt, caps);
}

void MgBoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!mouseIsCurrentlyDown || mouseTracker == nullptr) return;
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point p = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    mouseTracker->MouseDragged(p, shift, ctrl, alt, caps);
}

void MgBoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !mouseIsCurrentlyDown) return;
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point p = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    mouseIsCurrentlyDown = false;
    if (mouseTracker == nullptr) return;
    mouseTracker->MouseUp(p, shift, ctrl, alt, caps);
    // Whether this click played a stone where it was pressed.
    GamesTab* tab = document ? document->tab() : nullptr;
    GoBoard* board = tab != nullptr ? tab->Record().Board() : nullptr;
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    const bool played = m_pressOnEmptyPoint && !alt && board != nullptr && current != nullptr && current->HasMove() &&
                        current->MovePoint() == p && board->GetColor(p) == int(current->Move().GetPlayer());
    m_playedPoint = played ? p : kNullPoint;
    m_playedColor = played ? int(current->Move().GetPlayer()) : 0;
    m_playedPressTime = played ? m_pressTime : 0;
}

bool MgBoardView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // The board keeps the key from Edit › Delete Move: at a line's end it takes back
        // as a played game does (marks first, the program's answer with the move).
        auto* key = static_cast<QKeyEvent*>(e);
        if (IsDeleteKey(key->key())) {
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyDown(key);
            return true;
        }
    }
    return NSUIView::event(e);
}

void MgBoardView::keyPressEvent(QKeyEvent* event) { keyDown(event); }

int MgBoardView::labelStartOfKey(const QString& text) {
    // Only a letter or digit starts labels; control characters and other keys keep their
    // own meaning.
    if (text.size() != 1 || !IsAsciiLetterOrDigit(text[0])) return -1;
    return int(static_cast<signed char>(text[0].unicode()));
}

void MgBoardView::keyDown(QKeyEvent* event) {
    GamesTab* tab = document ? document->tab() : nullptr;
    const int labelStart = labelStartOfKey(event->text());
    if (tab != nullptr && labelStart >= 0 && tab->MouseMode() == kLabelMouseMode) {
        SetIntOption(kOptionMarkLabelStart, labelStart);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Tab:
            if (event->modifiers() & Qt::ShiftModifier) {
                insertBacktab();
            } else {
                insertTab();
            }
            return;
        case Qt::Key_Backtab:
            insertBacktab();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            deleteBackward();
            return;
        default:
            event->ignore();
            return;
    }
}

// The window's focus widget, whether or not the window is active, as a window's first
// responder is.
bool MgBoardView::isFirstResponder() const { return window() != nullptr && window()->focusWidget() == this; }

void MgBoardView::insertTab() {
    if (isFirstResponder()) focusNextPrevChild(true);
}

void MgBoardView::insertBacktab() {
    if (isFirstResponder()) focusNextPrevChild(false);
}

void MgBoardView::deleteBackward() {
    if (!isFirstResponder()) return;
    GamesTab* tab = document ? document->tab() : nullptr;
    UserInterface* ui = tab != nullptr ? tab->Interface() : nullptr;
    if (ui == nullptr) return;
    // Deleting the last move does nothing inside a line; there the key does what Edit ›
    // Delete Move, whose key it also is, does: the move shown goes.
    const bool atTheEnd = ui->IsCommandIdEnabled(kDeleteLastMoveCommand, tab, false, nullptr);
    ui->PerformCommandId(atTheEnd ? kDeleteLastMoveCommand : kDeleteMoveCommand, tab, false);
}
