/*
 * Lays out a board image in a widget, converts between board points and view coordinates, and
 * routes the mouse. Content comes either from view data set directly or from a node kept as root
 * and path. The layout picks the relevant part of the board, then the grid step, then the offset;
 * the coordinate methods read those three results, so they are right only after a layout for the
 * current size. Mouse events go to the move input controller if there is one, else to the mouse
 * tracker made for the document's tab.
 */
#include "app/tg_board_image.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

#include "app/cg_move_input_controller.h"
#include "app/kovaldi_document.h"
#include "core/command/games_tab.h"
#include "core/command/mouse_tracker.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/star_points.h"
#include "core/view/view_content.h"
#include "kit/named_images.h"
#include "kit/platform_predicates.h"
#include "kit/stone_images.h"

namespace {

// A marker value rather than a coordinate style: it makes coordTypeToDraw read the user's options.
constexpr int kFollowOptionsCoordType = 6;
constexpr int kPulseMs = 100;

// Points that make a part of the board worth showing.
constexpr PointFlags kRelevantFlags = PointFlag::Black | PointFlag::White | PointFlag::BlueDot |
                                      PointFlag::Triangle | PointFlag::Cross | PointFlag::Square |
                                      PointFlag::Diamond | PointFlag::Circle;

}  // namespace

TgBoardImage::TgBoardImage(const QRect& frame, QWidget* parent)
    : NSUIView(frame, parent), m_retinaDisplay(PlatformIsRetinaDisplay()) {}

// Both helpers are plain pointers owned by this view.
TgBoardImage::~TgBoardImage() {
    delete m_moveInput;
    m_moveInput = nullptr;
    delete m_mouseTracker;
    m_mouseTracker = nullptr;
}

// Sets the view up as a magnifier: the layout then centres on the feedback position instead of
// keeping the board inside the view, and the given step replaces the computed one.
void TgBoardImage::initMagnifyingGlass(int gridStep) {
    m_zoomAtFeedback = true;
    m_drawWatermark = false;
    m_clipToCircle = true;
    m_fixedGridW = gridStep;
    m_extendBackground = true;
    m_allPointsAreRelevant = true;
}

const QImage& TgBoardImage::stoneImageOfColor(int color) { return ::stoneImageOfColor(color); }

const QImage& TgBoardImage::stoneImageOfColor(int color, double size) { return ::stoneImageOfColor(color, size); }

// --- Binding ---

void TgBoardImage::setNode(Node* node) {
    if (node != nullptr) {
        // The node is remembered as its root and the text of its path, and getNode looks it up
        // again on each call. The root must therefore outlive the binding.
        m_root = node->Root();
        node->PathText(m_nodeID);
    } else {
        m_root = nullptr;
        m_nodeID = String8();
    }
    m_moveFeedback = kNullPoint;
    setNeedsDisplay();
}

Node* TgBoardImage::getNode() const { return m_root != nullptr ? m_root->FromPathText(m_nodeID) : nullptr; }

void TgBoardImage::setViewContent(ViewContent* content) {
    // The content must not be null here, and it is not owned: it has to stay alive while it is
    // set.
    m_viewContent = content;
    m_boardSize = content->BoardSize();
    setNeedsDisplay();
}

void TgBoardImage::setDocument(KovaldiDocument* document) {
    m_document = document;
    // The tracker belongs to one tab, so a new document always discards the old one, and a
    // document without a tab leaves none.
    delete m_mouseTracker;
    m_mouseTracker = nullptr;
    GamesTab* tab = document != nullptr ? document->tab() : nullptr;
    if (tab == nullptr) return;
    m_mouseTracker = new MouseTracker(tab);
    setViewContent(&tab->Record().View());
    setAllPointsAreRelevant(true);
}

KovaldiDocument* TgBoardImage::document() const { return m_document.data(); }

void TgBoardImage::refreshBoard() { setNeedsDisplay(); }

int TgBoardImage::coordTypeToDraw() const {
    if (m_coordType != kFollowOptionsCoordType) return m_coordType;
    return GetIntOption(kOptShowCoordSystem) != 0 ? GetIntOption(kOptBoardCoordType) : 0;
}

// --- Layout ---

void TgBoardImage::computeLayoutBeforeDrawing() {
    // Content set directly wins over a bound node.
    if (m_viewContent != nullptr) {
        computeLayoutBeforeDrawingUsingViewContent(m_viewContent);
    } else if (m_root != nullptr) {
        // The view data made for the node lives only for this call; the layout keeps the figures
        // it derives, not the data.
        const std::unique_ptr<ViewData> content = viewDataAtBoundNode();
        computeLayoutBeforeDrawingUsingViewContent(content.get());
    }
}

void TgBoardImage::computeLayoutBeforeDrawingUsingViewContent(const ViewContent* content) {
    if (content == nullptr) return;
    m_boardSize = content->BoardSize();
    // The order matters: the grid step depends on how much of the board is relevant, and the
    // offset depends on both.
    computeRelevantPointsForViewContent(*content);
    m_hoshiSet = StarPointLines(m_boardSize);
    const QSizeF size(width(), height());
    m_grid = computeGridForSize(size);
    computeAndRestrictOffsetForSize(size);
}

void TgBoardImage::computeRelevantPointsForViewContent(const ViewContent& content) {
    m_relevant.SetEmpty();
    const PointRect full = content.FullRect();
    // Content that covers only part of the board dictates the shown area, and its stones and marks
    // are not examined.
    if (!full.IsEmpty() && (full.Width() != m_boardSize || full.Height() != m_boardSize)) {
        m_relevant = full;
        return;
    }
    if (!m_allPointsAreRelevant) {
        bool any = false;
        for (int row = 1; row <= m_boardSize; ++row) {
            for (int col = 1; col <= m_boardSize; ++col) {
                // Points are numbered 20 to a row from column 1 of row 1: column 4, row 16 is 4 +
                // 320 - 20 = 304.
                const Point p = col + 20 * row - 20;
                if ((content.Flags(p) & kRelevantFlags) != 0 || !content.Label(p).IsEmpty()) {
                    m_relevant.Include(p);
                    any = true;
                }
            }
        }
        if (any) {
            m_relevant.Expand(m_boardSize, 1);
            m_relevant.ExtendToNearEdges(m_boardSize, 3, 0);
        }
    }
    // An empty board, or one where every point counts, ends up here and is shown whole.
    if (m_relevant.IsEmpty()) m_relevant.InitFullBoard(m_boardSize);
}

float TgBoardImage::computeGridForSize(QSizeF size) {
    // The stored scale itself is corrected, so an out-of-range zoom does not persist past the next
    // layout.
    m_scale = std::clamp(m_scale, 1.0f, 3.0f);
    const float across = float(size.width() * double(m_scale) / columns());
    const float down = float(size.height() * double(m_scale) / rows());
    // The tighter direction decides, so the whole area fits at scale 1: 19 columns in 600 units
    // give 31.57, which is cut to 31, or to 31.5 on a retina display. The minimum step may make
    // the board larger than a tiny view.
    float g = std::min(across, down);
    g = std::max(g, m_retinaDisplay ? 1.5f : 3.0f);
    g = alignToPixel(g);
    // A fixed step comes last and overrides the scale, the minimum and the pixel alignment.
    if (m_fixedGridW != 0) g = float(m_fixedGridW);
    return g;
}

void TgBoardImage::computeAndRestrictOffsetForSize(QSizeF size) {
    m_extent = QSizeF(columns() * double(m_grid), rows() * double(m_grid));
    // Room is the view's size minus the board's. If 11 units are left over, the board starts at
    // 5.5 before alignment, whatever the old offset was. If the board is 200 too large, the offset
    // is held between -200 and 0, so no gap opens at either edge.
    auto restrict = [](double room, double at) {
        if (room >= 0) return room / 2;
        // A board larger than the view always covers it.
        if (at < room) at = room;
        if (at > 0) at = 0;
        return at;
    };
    double x = restrict(size.width() - m_extent.width(), m_offset.x());
    double y = restrict(size.height() - m_extent.height(), m_offset.y());
    if (m_zoomAtFeedback) {
        // Puts the feedback position at the centre of the view. A cell's centre lies half a step
        // past its left edge, hence the 0.5: for column 4 with left edge 1, the offset is width /
        // 2 - 3.5 steps. This replaces the restricted offset, so the magnifier may show space
        // beyond the board.
        x = m_grid * (m_relevant.m_left - (m_gridFeedback.x() + 0.5)) + size.width() / 2;
        y = m_grid * (m_relevant.m_top - (m_gridFeedback.y() + 0.5)) + size.height() / 2;
    }
    m_offset = QPointF(alignToPixel(float(x)), alignToPixel(float(y)));
}

float TgBoardImage::alignToPixel(float value) const {
    // Retina displays have two pixels per unit, so halves are kept: 31.57 becomes 31.5 there and
    // 31 elsewhere. Truncation goes towards zero, so -5.7 becomes -5 on an ordinary display.
    if (m_retinaDisplay) return std::trunc(value * 2) / 2;
    return std::trunc(value);
}

int TgBoardImage::getHeightToMatchWidth() {
    // Asking for the height also renews the stored layout for the view's present size.
    computeLayoutBeforeDrawingUsingViewContent(m_viewContent);
    if (m_relevant.IsEmpty()) return height();
    return int(rows() * m_grid);
}

float TgBoardImage::computeGridW() { return std::trunc(computeGridForSize(QSizeF(width(), height()))); }

float TgBoardImage::getScaleForGridSize(float step) const {
    // The larger ratio is needed because the grid uses the tighter direction: both must reach the
    // step. With 19 columns in 570 units a cell is 30 wide, so a step of 60 needs at least scale
    // 2.
    return std::max(step / (float(height()) / rows()), step / (float(width()) / columns()));
}

// --- Coordinates ---

QRectF TgBoardImage::getRectOfPoint(Point point) const {
    // The reverse of the point numbering: 304 gives column 304 % 20 = 4 and row 304 / 20 + 1 = 16.
    // The result may lie outside the view when the point is not in the relevant area.
    const int col = point % 20;
    const int row = point / 20 + 1;
    return QRectF(m_offset.x() + (col - m_relevant.m_left) * double(m_grid),
                  m_offset.y() + (row - m_relevant.m_top) * double(m_grid), m_grid, m_grid);
}

Point TgBoardImage::getPointAt(QPointF location) const {
    // The step is checked as well, because before the first layout it could be zero and the
    // divisions below would fail.
    if (!QRectF(rect()).contains(location) || m_grid <= 0) return kNullPoint;
    // Truncation finds the cell. With left edge 1 and step 30, 100 units into the board is 1 +
    // 3.33, column 4; half a cell left of the board gives 0 and is rejected.
    const int col = int(m_relevant.m_left + (location.x() - m_offset.x()) / m_grid);
    if (col < m_relevant.m_left) return kNullPoint;
    const int row = int(m_relevant.m_top + (location.y() - m_offset.y()) / m_grid);
    if (row > m_relevant.m_bottom || col > m_relevant.m_right || row < m_relevant.m_top) return kNullPoint;
    return col + 20 * row - 20;
}

QPointF TgBoardImage::gridAtLocation(QPointF location) const {
    if (!QRectF(rect()).contains(location) || m_grid <= 0) return QPointF(0, 0);
    // Here the fraction is kept, and the 0.5 makes whole numbers fall on cell centres: with left
    // edge 1, the middle of column 4 is 1 - 0.5 + 3.5 = 4. Outside the area the result is (0, 0),
    // the same value clearMoveFeedback stores.
    const float gx = float(m_relevant.m_left - 0.5 + (location.x() - m_offset.x()) / m_grid);
    if (gx + 0.5f < m_relevant.m_left || gx - 0.5f > m_relevant.m_right) return QPointF(0, 0);
    const float gy = float(m_relevant.m_top - 0.5 + (location.y() - m_offset.y()) / m_grid);
    if (gy + 0.5f < m_relevant.m_top || gy - 0.5f > m_relevant.m_bottom) return QPointF(0, 0);
    return QPointF(gx, gy);
}

// --- Zoom and position ---

void TgBoardImage::zoomInAt(QPointF location, float scale) {
    setScale(scale);
    setOffset(m_offset + QPointF(width() / 2.0 - location.x(), height() / 2.0 - location.y()));
    setNeedsDisplay();
}

void TgBoardImage::centerBoardAt(QPointF location) {
    // Shifts the board by the distance from the location to the centre: in a view 400 wide, x =
    // 100 moves it 100 to the right. The next layout may pull the offset back to keep the view
    // covered.
    m_offset += QPointF(width() / 2.0 - location.x(), height() / 2.0 - location.y());
    setNeedsDisplay();
}

// --- Move feedback ---

void TgBoardImage::showMoveFeedbackAtGridPoint(QPointF position, int mouseMode, bool dragMoveFeedback,
                                               bool goToMoveFeedback) {
    m_gridFeedback = position;
    m_mouseMode = mouseMode;
    m_dragMoveFeedback = dragMoveFeedback;
    m_goToMoveFeedback = goToMoveFeedback;
    // Rounds to the nearest line: 3.6 selects column 4, while 0.4 gives 0 and counts as off the
    // board. The exact position is kept separately for the magnifier.
    const int col = int(position.x() + 0.5);
    const int row = int(position.y() + 0.5);
    // Only lines of this board: a 9x9 board has no column 14 to preview on.
    const int size = m_boardSize > 0 ? m_boardSize : 19;
    const bool onBoard = col >= 1 && col <= size && row >= 1 && row <= size;
    m_moveFeedback = onBoard ? col + 20 * row - 20 : kNullPoint;
    setNeedsDisplay();
}

void TgBoardImage::clearMoveFeedback() {
    m_gridFeedback = QPointF(0, 0);
    m_moveFeedback = kNullPoint;
    m_dragMoveFeedback = false;
    m_goToMoveFeedback = false;
    setNeedsDisplay();
}

// --- Events ---

Point TgBoardImage::getPointOfEvent(const QMouseEvent* event, bool* shift, bool* ctrl, bool* alt, bool* caps) const {
    // All four outputs are written even when the event is off the board; caps is always false.
    const Qt::KeyboardModifiers mods = event->modifiers();
    *shift = (mods & Qt::ShiftModifier) != 0;
    *ctrl = (mods & Qt::ControlModifier) != 0;
    *alt = (mods & Qt::AltModifier) != 0;
    *caps = false;
    return getPointAt(event->position());
}

void TgBoardImage::setMoveInput(CgMoveInputController* controller) {
    // The view takes ownership. Setting the same controller again must return early, or the delete
    // below would destroy the one being kept. Null removes the controller and gives the mouse back
    // to the tracker.
    if (controller == m_moveInput) return;
    delete m_moveInput;
    m_moveInput = controller;
}

void TgBoardImage::mouseDown(QMouseEvent* event) {
    // A controller shuts out the tracker completely: an event it declines goes to the base class
    // instead.
    if (m_moveInput != nullptr) {
        if (!m_moveInput->handleMouseEvent(event)) NSUIView::mousePressEvent(event);
        return;
    }
    if (m_mouseTracker == nullptr) return;
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point point = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    // The tracker takes presses on the board only.
    if (point == kNullPoint) return;
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab == nullptr) return;
    // The tab is first moved to the node this image shows, so that the press acts on the displayed
    // position. Without a bound node, the tab stays where it is.
    if (Node* node = getNode()) {
        GoToNodeCmd goTo(tab, kWorksWithoutGame, node);
        PerformThrough(tab->Interface(), goTo);
    }
    m_mouseTracker->MouseDown(point, shift, ctrl, alt, caps);
}

void TgBoardImage::mouseDragged(QMouseEvent* event) {
    if (m_moveInput != nullptr) {
        if (!m_moveInput->handleMouseEvent(event)) NSUIView::mouseMoveEvent(event);
        return;
    }
    if (m_mouseTracker == nullptr) {
        NSUIView::mouseMoveEvent(event);
        return;
    }
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point point = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    // Unlike a press, a drag or release is passed on even off the board, with the null point, so
    // the tracker also learns of a gesture that leaves the board.
    m_mouseTracker->MouseDragged(point, shift, ctrl, alt, caps);
}

void TgBoardImage::mouseUp(QMouseEvent* event) {
    if (m_moveInput != nullptr) {
        if (!m_moveInput->handleMouseEvent(event)) NSUIView::mouseReleaseEvent(event);
        return;
    }
    if (m_mouseTracker == nullptr) {
        NSUIView::mouseReleaseEvent(event);
        return;
    }
    bool shift = false, ctrl = false, alt = false, caps = false;
    const Point point = getPointOfEvent(event, &shift, &ctrl, &alt, &caps);
    m_mouseTracker->MouseUp(point, shift, ctrl, alt, caps);
}

void TgBoardImage::mousePressEvent(QMouseEvent* event) { mouseDown(event); }
void TgBoardImage::mouseMoveEvent(QMouseEvent* event) { mouseDragged(event); }
void TgBoardImage::mouseReleaseEvent(QMouseEvent* event) { mouseUp(event); }

// --- Animation ---

void TgBoardImage::animateStoneOfColor(int color, Point point) {
    if (!IsOnBoard(point, m_boardSize)) return;
    // One label is made on first use and reused for later stones; as a child of this view it is
    // destroyed with it.
    if (m_animationView == nullptr) {
        m_animationView = new QLabel(this);
        const QImage& placeholder = NamedImage(QStringLiteral("wrong"));
        m_animationView->setGeometry(0, 0, std::max(placeholder.width(), 1), std::max(placeholder.height(), 1));
        m_animationView->setScaledContents(true);
        m_animationView->hide();
    }
    m_animationView->setPixmap(QPixmap::fromImage(stoneImageOfColor(color)));
    const QRectF cell = getRectOfPoint(point);
    const double x = cell.x(), y = cell.y(), w = cell.width(), h = cell.height();
    m_animationView->setGeometry(cell.toRect());
    m_animationView->show();
    // No start value is set, so the animation begins at the label's current geometry, the cell. A
    // cell 40 wide grows to 48 and then shrinks to 24 around the same centre before the label
    // hides.
    auto* grow = new QPropertyAnimation(m_animationView, "geometry", m_animationView);
    grow->setDuration(kPulseMs);
    grow->setEndValue(QRectF(x - 0.1 * w, y - 0.1 * h, 1.2 * w, 1.2 * h).toRect());
    // The guarded pointer turns null if the label is destroyed before a stage ends.
    QPointer<QLabel> view(m_animationView);
    QObject::connect(grow, &QPropertyAnimation::finished, m_animationView, [view, x, y, w, h] {
        if (!view) return;
        auto* shrink = new QPropertyAnimation(view.data(), "geometry", view.data());
        shrink->setDuration(kPulseMs);
        shrink->setEndValue(QRectF(x + 0.2 * w, y + 0.2 * h, 0.6 * w, 0.6 * h).toRect());
        QObject::connect(shrink, &QPropertyAnimation::finished, view.data(), [view] {
            if (view) view->hide();
        });
        // The shrink starts only when the growth has finished, and each animation deletes itself
        // once stopped.
        shrink->start(QAbstractAnimation::DeleteWhenStopped);
    });
    grow->start(QAbstractAnimation::DeleteWhenStopped);
}
