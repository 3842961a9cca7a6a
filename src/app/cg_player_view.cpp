/*
 * Builds the bar's views for both colours, keeps them current and turns clicks into commands. A
 * new node, an idle call and a score status all lead to refreshPlayerNames, which updates names
 * and clocks and asks for a layout; layoutSubviews then measures the labels and applies the frames
 * computed from those sizes. Stones and rings run a command through the tab's interface, while
 * other presses go to the parent view as command ids. Throughout, 1 is Black and 2 is White. The
 * node and the tab are neither owned nor watched, so they must be replaced here before they are
 * destroyed.
 */
#include "app/cg_player_view.h"

#include <QMouseEvent>

#include "app/cg_player_label.h"
#include "app/cg_time_left.h"
#include "app/cg_to_play.h"
#include "app/games_and_board_view.h"
#include "app/player_bar_layout.h"
#include "app/to_play_indicator.h"
#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "kit/control_helpers.h"

namespace {

constexpr int kSetBlackToPlayId = 4081;
constexpr int kSetWhiteToPlayId = 4082;
constexpr int kGameInfoId = 4072;
constexpr int kBlackPlayerInfoId = 4296;
constexpr int kWhitePlayerInfoId = 4297;

// Grows outwards to whole pixels so that nothing is cut: a span from 10.4 to 30.6 becomes 10 to
// 31.
QRect Rounded(const QRectF& frame) { return frame.toAlignedRect(); }

}  // namespace

CgPlayerView::CgPlayerView(const QRect& frame, QWidget* parent) : NSUIView(frame, parent) {
    // Later views lie above earlier ones.
    m_whitePlayer = new CgPlayerLabel(this);
    m_whitePlayer->setObjectName(QStringLiteral("whiteName"));
    m_blackPlayer = new CgPlayerLabel(this);
    m_blackPlayer->setObjectName(QStringLiteral("blackName"));
    m_blackPlayer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_whiteToPlay = new CgToPlay(this);
    m_whiteToPlay->setPlayer(2);
    m_whiteToPlay->setShowPrisoners(true);
    m_blackToPlay = new CgToPlay(this);
    m_blackToPlay->setPlayer(1);
    m_blackToPlay->setShowPrisoners(true);
    m_whiteIndicator = new ToPlayIndicator(this);
    m_blackIndicator = new ToPlayIndicator(this);
    m_whiteTime = new CgTimeLeft(this);
    m_blackTime = new CgTimeLeft(this);
    m_blackTime->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A stone and its ring share one action, so either can be clicked.
    AddTargetAction(m_whiteToPlay, [this](QAbstractButton*) { whiteToPlayAction(); });
    AddTargetAction(m_whiteIndicator, [this](QAbstractButton*) { whiteToPlayAction(); });
    AddTargetAction(m_blackToPlay, [this](QAbstractButton*) { blackToPlayAction(); });
    AddTargetAction(m_blackIndicator, [this](QAbstractButton*) { blackToPlayAction(); });
    setupAllConstraints();
}

void CgPlayerView::setupAllConstraints() {
    // The arrangement is worked out at each layout pass (LayOutPlayerBar).
    setNeedsLayout();
}

void CgPlayerView::layoutSubviews() {
    PlayerBarContent content;
    // Name widths are measured in bold, so a change of weight alone does not move the arrangement.
    content.whiteNameWidth = m_whitePlayer->unconstrainedWidth();
    content.blackNameWidth = m_blackPlayer->unconstrainedWidth();
    content.whiteTimeWidth = m_whiteTime->unconstrainedWidth();
    content.blackTimeWidth = m_blackTime->unconstrainedWidth();
    // White's labels supply the line heights for both sides.
    content.nameHeight = m_whitePlayer->lineHeight();
    content.timeHeight = m_whiteTime->lineHeight();
    const PlayerBarFrames f = LayOutPlayerBar(width(), height(), content);
    m_whiteToPlay->setGeometry(Rounded(f.whiteStone));
    m_blackToPlay->setGeometry(Rounded(f.blackStone));
    m_whiteIndicator->setGeometry(Rounded(f.whiteIndicator));
    m_blackIndicator->setGeometry(Rounded(f.blackIndicator));
    m_whitePlayer->setGeometry(Rounded(f.whiteName));
    m_blackPlayer->setGeometry(Rounded(f.blackName));
    m_whiteTime->setGeometry(Rounded(f.whiteTime));
    m_blackTime->setGeometry(Rounded(f.blackTime));
}

void CgPlayerView::setCurrentNode(Node* node, GamesTab* tab) {
    m_currentNode = node;
    m_gamesTab = tab;
    m_whiteToPlay->setGamesTab(tab);
    m_blackToPlay->setGamesTab(tab);
    refreshPlayerNames();
}

void CgPlayerView::refreshPlayerNames() {
    m_whitePlayer->setToNameForNode(m_currentNode, 2);
    m_blackPlayer->setToNameForNode(m_currentNode, 1);
    // The game is over while its score is asked for: no clock runs.
    for (int color : {1, 2}) {
        CgTimeLeft* time = color == 2 ? m_whiteTime : m_blackTime;
        // A status colour of 0 matches neither side, so both show their clocks. With 1, Black's
        // place shows the status and White's keeps its clock.
        if (color == m_scoreStatusColor) {
            // This runs on each idle call, so the text is set only when it differs.
            if (time->text() != m_scoreStatus) time->setText(m_scoreStatus);
            time->update();
        } else {
            time->setTimeLeftForTab(m_gamesTab, color);
        }
    }
    // The names or clocks may have changed width, and the frames depend on those widths.
    setNeedsLayout();
    update();
}

void CgPlayerView::showScoreStatusFor(int color, const QString& text) {
    // An empty text drops the colour as well, which brings the clock back at the refresh below.
    m_scoreStatusColor = text.isEmpty() ? 0 : color;
    m_scoreStatus = text;
    refreshPlayerNames();
}

void CgPlayerView::onIdle() { refreshPlayerNames(); }

void CgPlayerView::setToPlay(int color) {
    m_whiteToPlay->setShowHalfSize(false);
    m_blackToPlay->setShowHalfSize(false);
    // The stones keep their own colours whoever is to move; only the rings depend on the argument.
    m_whiteToPlay->setPlayer(2, 2);
    m_blackToPlay->setPlayer(1, 1);
    m_whiteIndicator->setIsToPlay(color == 2);
    m_blackIndicator->setIsToPlay(color == 1);
}

void CgPlayerView::startActivityIndicatorFor(int color) {
    // Starting one side does not stop the other; stopActivityIndicator stops both, so it needs no
    // record of which was running.
    if (color == 2) m_whiteIndicator->startAnimation();
    if (color == 1) m_blackIndicator->startAnimation();
}

void CgPlayerView::stopActivityIndicator() {
    m_blackIndicator->stopAnimation();
    m_whiteIndicator->stopAnimation();
}

void CgPlayerView::setVisible(bool visible) {
    NSUIView::setVisible(visible);
    if (!visible) stopActivityIndicator();
}

void CgPlayerView::performSetToPlay(int color) {
    // The command needs both a tab and its interface; without either, the click does nothing.
    if (m_gamesTab == nullptr || m_gamesTab->Interface() == nullptr) return;
    std::unique_ptr<Command> command =
        CreateCommand(color == 2 ? kSetWhiteToPlayId : kSetBlackToPlayId, m_gamesTab, false);
    // The command stays owned here and is freed on return. When the factory makes none, nothing is
    // performed.
    if (command) m_gamesTab->Interface()->Perform(command.get());
}

void CgPlayerView::whiteToPlayAction() { performSetToPlay(2); }

void CgPlayerView::blackToPlayAction() { performSetToPlay(1); }

void CgPlayerView::mouseDownAt(const QPointF& point) {
    // Name labels pass on presses converted to the bar's coordinates, and a point outside the bar
    // is dropped.
    if (!QRectF(rect()).contains(point)) return;
    // Only a direct parent of this type can run the commands; under any other parent a press has
    // no effect.
    auto* mainView = dynamic_cast<GamesAndBoardView*>(parentWidget());
    if (mainView == nullptr) return;
    if (QRectF(m_whitePlayer->geometry()).contains(point)) {
        mainView->executeUICmd(kWhitePlayerInfoId);
    } else if (QRectF(m_blackPlayer->geometry()).contains(point)) {
        mainView->executeUICmd(kBlackPlayerInfoId);
    } else {
        // Whatever lies outside both name rectangles ends here, gaps between the views included.
        mainView->executeUICmd(kGameInfoId);
    }
}

void CgPlayerView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    mouseDownAt(event->position());
}
