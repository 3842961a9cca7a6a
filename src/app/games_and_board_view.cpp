/*
 * Arranges the panes and dividers of a document window and passes node, focus, option and command
 * events on to them. The views sit in m_views, indexed by slot. Sizes flow one way: m_sizes holds
 * the remembered wishes, updateSizeConstraints turns them into m_constants for the present window,
 * and layoutSubviews solves those into frames. An animation or a drag changes m_constants
 * directly, and the end of a drag carries the result back to m_sizes and the options. Observers
 * report changes in the tab's games, so that panes and the popover let go of nodes about to
 * disappear.
 */
#include "app/games_and_board_view.h"

#include <QApplication>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_popovers.h"
#include "app/cg_tree_view.h"
#include "app/games_search_bar.h"
#include "app/game_info_view_controller.h"
#include "app/zi_problem_status.h"
#include "app/kovaldi_document.h"
#include "app/main_view_dividers.h"
#include "app/mg_comment.h"
#include "app/mg_board_view.h"
#include "app/mg_list_view.h"
#include "app/replay_bar.h"
#include "core/command/board_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/game_tree_observer.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "kit/string_bridge.h"
#include "kit/vibrancy.h"

namespace {

// The kOption values are ids handed to GetIntOption, not sizes in pixels.
constexpr int kOptionTreeHeight = 282;
constexpr int kOptionCommentHeight = 283;
constexpr int kOptionCommentWidth = 284;
constexpr int kOptionGamesWidth = 286;
constexpr int kOptionPlayersHeight = 287;
constexpr int kOptionVibrantBackground = 275;
constexpr uint32_t kShowToolsFlags = 0x40;
constexpr int kRelayoutMilliseconds = 200;
constexpr int kSaveSelectedGamesId = 4248;
constexpr int kCopyAsSvgId = 4908;
constexpr int kBlackPlayerInfoId = 4296;
constexpr int kWhitePlayerInfoId = 4297;

// Gives PlanDividerSave a plain function pointer through which it can read the present options.
int ReadOption(int id) { return GetIntOption(id); }

}  // namespace

// Passes the vibrancy option on to the view.
class DocumentViewOptionsObserver : public OptionsObserver {
public:
    explicit DocumentViewOptionsObserver(GamesAndBoardView* view) : m_view(view) {}
    ~DocumentViewOptionsObserver() override { m_view = nullptr; }
    void OptionChanged(int id) override {
        // Changes to other options end here without reaching the view.
        if (id == kOptionVibrantBackground && m_view != nullptr) m_view->updateViewAfterOptionChange(id);
    }

private:
    GamesAndBoardView* m_view;
};

// Tells the view when another game is shown.
class DocumentViewGameTreeObserver : public GameTreeObserver {
public:
    DocumentViewGameTreeObserver(GamesArray* games, GamesAndBoardView* view) : GameTreeObserver(games), m_view(view) {}
    ~DocumentViewGameTreeObserver() override { m_view = nullptr; }
    // Nodes also change without a command (an engine's move): the bar follows them.
    void ShowNode(Node* node) override {
        if (m_view != nullptr) m_view->nodeShown(node);
    }
    void TreeChanged(Node*, bool) override {}
    void TreeRemoving(Node* node, int) override {
        if (m_view != nullptr && node != nullptr) m_view->gameRemoving(node);
    }
    // An emptied list frees its games without naming them.
    void CountChanged(int visibleCount) override {
        // The base class still handles the count itself. The null passed on below stands for all
        // games, so the view drops whatever node it holds.
        GameTreeObserver::CountChanged(visibleCount);
        if (m_view != nullptr && visibleCount == 0) m_view->gameRemoving(nullptr);
    }
    // A result written into the root (a finished count) shows in the bar's flag.
    void TreeInfoChanged(Node*) override {
        if (m_view != nullptr) m_view->gameInfoChanged();
    }
    void RedrawTree() override {}
    void ShowGame(Node*) override {
        if (m_view != nullptr) m_view->onChangeToOtherGame();
    }

private:
    GamesAndBoardView* m_view;
};

GamesAndBoardView::GamesAndBoardView(const QRect& frame, KovaldiDocument* document)
    : NSUIView(frame), m_document(document) {
    GamesTab* tab = document != nullptr ? document->tab() : nullptr;
    // The layout kind is settled here from the tab's type, and setDocument does not change it
    // afterwards. Without a document or tab it is the regular one.
    m_kind = isProblems() ? MainLayoutKind::Problem : MainLayoutKind::Regular;
    // The stored sizes are taken as they are; updateSizeConstraints fits them to the window later.
    m_sizes.gamesViewWidth = GetIntOption(kOptionGamesWidth);
    m_sizes.playersViewHeight = GetIntOption(kOptionPlayersHeight);
    m_sizes.treeViewHeight = GetIntOption(kOptionTreeHeight);
    m_sizes.commentViewWidth = GetIntOption(kOptionCommentWidth);
    m_sizes.commentViewHeight = GetIntOption(kOptionCommentHeight);

    m_gamesList = new MgGamesList(QRect(), document, this);
    m_gamesList->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotGames)));
    m_views[kSlotGames] = m_gamesList;
    m_playersList = new MgPlayersList(QRect(), document, this);
    m_playersList->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotPlayers)));
    m_views[kSlotPlayers] = m_playersList;
    m_playerView = new CgPlayerView(QRect(), this);
    m_playerView->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotNames)));
    m_views[kSlotNames] = m_playerView;
    m_toPlayView = new ZIvProblemStatus(QRect(), this);
    m_toPlayView->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotToPlay)));
    m_views[kSlotToPlay] = m_toPlayView;
    m_tree = new CgTreeView(QRect(), tab, this);
    m_tree->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotTree)));
    m_views[kSlotTree] = m_tree;
    m_board = new MgBoardView(QRect(), document, this);
    m_board->setObjectName(QStringLiteral("board"));
    m_views[kSlotBoard] = m_board;
    m_comment = new MgComment(QRect(), document, this);
    m_comment->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotComment)));
    m_views[kSlotComment] = m_comment;
    m_replayBar = new ReplayBar(QRect(), 0, document, this);
    m_replayBar->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotReplay)));
    m_views[kSlotReplay] = m_replayBar;
    m_searchBar = new GamesSearchBar(QRect(), document, this);
    m_searchBar->setObjectName(QString::fromLatin1(MainViewSlotName(kSlotSearch)));
    m_views[kSlotSearch] = m_searchBar;

    // Links a divider to the pane it resizes. The panes above must exist already, because the
    // divider receives its pane's pointer from m_views.
    struct DividerRow {
        int slot;
        bool vertical, inFront;
        int paneSlot;
    };
    // The comment pane appears twice: its vertical divider sets the width in the regular layout,
    // the horizontal one sets the height in the problem layout. constantOf decides which of them
    // has an effect.
    const DividerRow dividers[] = {{kSlotGamesDivider, true, true, kSlotGames},
                                   {kSlotPlayersDivider, false, false, kSlotPlayers},
                                   {kSlotCommentDivider, true, false, kSlotComment},
                                   {kSlotTreeDivider, false, false, kSlotTree},
                                   {kSlotToPlayDivider, false, true, kSlotComment}};
    for (const DividerRow& row : dividers) {
        auto* divider = new CgDividerView(QRect(), row.vertical, row.inFront, m_views[row.paneSlot], this, this);
        divider->setObjectName(QString::fromLatin1(MainViewSlotName(row.slot)));
        m_views[row.slot] = divider;
        // Brings the divider in front of the panes created so far, so that they do not cover it.
        divider->raise();
    }
    // The slots must be filled by now, since this loop and layoutSubviews use the pointers without
    // a null test.
    for (int slot = 0; slot < kMainViewSlotCount; ++slot) {
        if (IsSlotHiddenByLayout(m_kind, slot)) m_views[slot]->hide();
    }
    if (GetIntOption(kOptionVibrantBackground) != 0) InsertVibrancyView(this, 0);
    // The required minimums of the layout bound the window.
    double minWidth = 0, minHeight = 0;
    MainViewMinimumSize(m_kind, minWidth, minHeight);
    // Rounded up, because cutting a minimum of 600.2 to 600 would let the window become smaller
    // than the layout needs.
    setMinimumSize(int(std::ceil(minWidth)), int(std::ceil(minHeight)));

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kRelayoutMilliseconds);
    // The animated value is just the fraction of the way from m_animationFrom to m_animationTo, so
    // one animation moves all four constants together.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // A value that arrives while the animation is not running is dropped; it would overwrite
        // m_constants with a mix of old end points.
        if (m_animation->state() != QAbstractAnimation::Running) return;
        const double t = value.toDouble();
        // From 200 to 260, a fraction of 0.5 gives 230.
        auto mix = [t](double from, double to) { return from + (to - from) * t; };
        m_constants.gamesWidth = mix(m_animationFrom.gamesWidth, m_animationTo.gamesWidth);
        m_constants.playersHeight = mix(m_animationFrom.playersHeight, m_animationTo.playersHeight);
        m_constants.treeHeight = mix(m_animationFrom.treeHeight, m_animationTo.treeHeight);
        m_constants.comment = mix(m_animationFrom.comment, m_animationTo.comment);
        layoutSubviews();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Ends exactly on the target instead of on the last interpolated value. An early stop does
        // not come through here, so stopAnimation sets the target itself.
        m_constants = m_animationTo;
        layoutSubviews();
    });
    // The tree's frame shows whether the board holds the keyboard focus.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal covers the whole application, so focus moving in another window is ignored,
        // and so is focus leaving the application, when the new widget is null.
        if (now != nullptr && now->window() == window()) refreshAfterFocusChange();
    });
    // The observers come last, because their callbacks reach into the panes created above.
    m_optionsObserver = std::make_unique<DocumentViewOptionsObserver>(this);
    if (tab != nullptr) m_gameTreeObserver = std::make_unique<DocumentViewGameTreeObserver>(&tab->Games(), this);
    setNeedsLayout();
}

GamesAndBoardView::~GamesAndBoardView() {
    // Panes deleted below move the focus; the view must not hear of it half destroyed.
    disconnect(m_focusConnection);
    // The observers leave their lists before the panes and the board view go.
    m_optionsObserver.reset();
    m_gameTreeObserver.reset();
}

// The observers go first, so that nothing the panes do while detaching comes back to this view
// through them. m_document itself is left as it is.
void GamesAndBoardView::detachFromTab() {
    m_optionsObserver.reset();
    m_gameTreeObserver.reset();
    m_gamesList->detachFromTab();
    m_playersList->detachFromTab();
    m_board->detachFromTab();
    m_tree->detachFromTab();
    m_comment->detachFromDocument();
    m_searchBar->detachFromTab();
    m_replayBar->detachFromTab();
}

// Among the panes the comment alone is told. The observers and the layout kind also stay as the
// constructor made them.
void GamesAndBoardView::setDocument(KovaldiDocument* document) {
    m_document = document;
    m_comment->setDocument(document);
}

KovaldiDocument* GamesAndBoardView::document() const { return m_document; }

// Reads the tab's type afresh at each call, unlike m_kind, and answers false without a document or
// tab.
bool GamesAndBoardView::isProblems() const {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    return tab != nullptr && (tab->TabType() == kTabProblems || tab->TabType() == kTabTutorial);
}

MainLayoutKind GamesAndBoardView::kind() const { return m_kind; }

unsigned long long GamesAndBoardView::paneMask() const {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    return tab != nullptr ? tab->PaneMask() : 0;
}

// Recomputes m_constants from the remembered sizes, the visible panes and the present window size.
// Without a tab it returns before clearing the flag, so the next layout tries again with the old
// constants in the meantime.
void GamesAndBoardView::updateSizeConstraints() {
    if (!m_document || m_document->tab() == nullptr) return;
    m_constants = UpdateSizeConstraints(m_kind, paneMask(), width(), height(), m_sizes);
    m_constantsNeedUpdate = false;
}

void GamesAndBoardView::resizeEvent(QResizeEvent* event) {
    // A new size clamps the remembered sizes again, and the panes go straight to them.
    stopAnimation();
    // Set before the base class handles the event, so that a layout started from there already
    // computes with the new size.
    m_constantsNeedUpdate = true;
    NSUIView::resizeEvent(event);
}

// A pending update is resolved first, so the frames rest on current constants. Fractions are cut
// off, and a negative size becomes 0: a pane at x 100.6 with width -3.5 is placed at 100 with
// width 0.
void GamesAndBoardView::layoutSubviews() {
    if (m_constantsNeedUpdate) updateSizeConstraints();
    const MainViewLayout layout = SolveMainViewLayout(m_kind, width(), height(), m_constants);
    for (int slot = 0; slot < kMainViewSlotCount; ++slot) {
        const LayoutFrame& f = layout.frames[slot];
        m_views[slot]->setGeometry(int(f.x), int(f.y), std::max(0, int(f.width)), std::max(0, int(f.height)));
    }
}

// A flag of 0 means that nothing changed and no pane moves.
void GamesAndBoardView::layoutPanes(long flag) {
    if (flag != 0 && m_document && m_document->tab() != nullptr) updateCustomConstraintsAnimated();
}

void GamesAndBoardView::updateCustomConstraintsAnimated() {
    stopAnimation();
    // Settles a pending update and puts the panes where m_constants says, so the copy taken next
    // is the state on screen and a sound starting point.
    layoutSubviews();
    const MainViewConstants from = m_constants;
    updateSizeConstraints();
    // Equal constants mean there is no distance to travel, so the animation is not started.
    if (m_constants == from) return;
    // The panes move to their new sizes over a short animation.
    m_animationFrom = from;
    m_animationTo = m_constants;
    // updateSizeConstraints has just written the target into m_constants. Putting the old values
    // back lets the movement begin where the panes are now; otherwise a layout before the first
    // step would jump to the end.
    m_constants = from;
    m_animation->start();
}

bool GamesAndBoardView::isAnimating() const { return m_animation->state() == QAbstractAnimation::Running; }

// Jumps to the target but does not move the panes; callers lay out or request a layout afterwards.
// The test at the top matters: with no animation running, m_animationTo may be old and would
// replace good constants.
void GamesAndBoardView::stopAnimation() {
    if (!isAnimating()) return;
    m_animation->stop();
    m_constants = m_animationTo;
}

// The smallest size the divider may give its pane, as a width or a height depending on its
// direction. The comment pane is the one that has both. A null divider or an unlisted pane answers
// 0.
double GamesAndBoardView::minWidthOfDivider(CgDividerView* divider) {
    QWidget* view = divider != nullptr ? divider->view() : nullptr;
    if (view == nullptr) return 0;
    if (view == m_views[kSlotComment]) return divider->isVertical() ? kMinCommentWidth : kMinCommentHeight;
    if (view == m_views[kSlotGames]) return kMinGamesWidth;
    if (view == m_views[kSlotPlayers]) return kMinPlayersHeight;
    if (view == m_views[kSlotTree]) return kMinTreeHeight;
    return 0;
}

// Reads the pane's real geometry in whole pixels, not the constant behind it, so the panes must
// have been laid out first.
double GamesAndBoardView::valueOfDivider(CgDividerView* divider) {
    QWidget* view = divider != nullptr ? divider->view() : nullptr;
    if (view == nullptr) return 0;
    return divider->isVertical() ? view->width() : view->height();
}

double* GamesAndBoardView::constantOf(CgDividerView* divider) {
    QWidget* view = divider != nullptr ? divider->view() : nullptr;
    if (view == nullptr) return nullptr;
    if (view == m_views[kSlotComment]) {
        // The comment has the width constraint in the regular layout, the height one in the problem layout.
        const bool exists = divider->isVertical() == (m_kind == MainLayoutKind::Regular);
        // In the problem layout a vertical comment divider compares true with false and gets null,
        // which makes setValueOfDivider ignore it. The comment has a single constant, read as
        // width or height by layout kind.
        return exists ? &m_constants.comment : nullptr;
    }
    if (view == m_views[kSlotGames]) return &m_constants.gamesWidth;
    if (view == m_views[kSlotPlayers]) return &m_constants.playersHeight;
    if (view == m_views[kSlotTree]) return &m_constants.treeHeight;
    return nullptr;
}

void GamesAndBoardView::setValueOfDivider(CgDividerView* divider, double value) {
    double* constant = constantOf(divider);
    if (constant == nullptr) return;
    // A running animation would overwrite the dragged value at its next step. The pointer fetched
    // above stays valid, since m_constants is changed in place. The value is not clamped here, and
    // m_sizes keeps the old size until the drag ends.
    stopAnimation();
    // A pending update would otherwise put the remembered size back over the drag.
    if (m_constantsNeedUpdate) updateSizeConstraints();
    *constant = value;
    layoutSubviews();
}

void GamesAndBoardView::startDraggingDivider(CgDividerView*) {
    stopAnimation();
    // Ending an animation changes the constants alone. The panes must be placed before their sizes
    // are read as the starting values.
    layoutSubviews();
    saveCurrentDraggingValues();
}

// Saving comes first, because the update requested after it rebuilds m_constants from m_sizes. In
// the reverse order a layout could bring back the size from before the drag.
void GamesAndBoardView::endDraggingDivider(CgDividerView*) {
    saveCurrentValuesToOptions();
    m_constantsNeedUpdate = true;
    setNeedsLayout();
}

void GamesAndBoardView::saveCurrentDraggingValues() {
    auto value = [this](int slot) { return valueOfDivider(static_cast<CgDividerView*>(m_views[slot])); };
    // Only the comment measure used by this layout is stored. The other one keeps its remembered
    // value, because the pane's present size says nothing about it.
    if (m_kind == MainLayoutKind::Regular) m_sizes.commentViewWidth = value(kSlotCommentDivider);
    m_sizes.gamesViewWidth = value(kSlotGamesDivider);
    m_sizes.playersViewHeight = value(kSlotPlayersDivider);
    m_sizes.treeViewHeight = value(kSlotTreeDivider);
    if (m_kind == MainLayoutKind::Problem) m_sizes.commentViewHeight = value(kSlotToPlayDivider);
}

void GamesAndBoardView::saveCurrentValuesToOptions() {
    saveCurrentDraggingValues();
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    // A step can store a size, toggle a pane or do both; a zero in either field means that part is
    // absent. Sizes are stored even without a tab, while toggling needs the tab and its interface.
    for (const DividerSaveStep& step : PlanDividerSave(m_kind, m_sizes, &ReadOption)) {
        if (step.sizeOption != 0) SetIntOption(step.sizeOption, step.sizeValue);
        if (step.togglePane != 0 && tab != nullptr && tab->Interface() != nullptr) {
            // The command lives on the stack, so it exists only until this round of the loop ends.
            ShowToolsCmd command(tab, kShowToolsFlags, step.togglePane);
            tab->Interface()->Perform(&command);
        }
    }
    if (gOptions != nullptr) gOptions->Save();
}

// The two lists, the comment and the search bar choose which of their inner views stands for the
// pane; the remaining panes are the slot views themselves. An unknown pane answers null.
QWidget* GamesAndBoardView::viewOfPane(int pane) const {
    switch (pane) {
        case kPaneGames: return m_gamesList->viewOfPane(pane);
        case kPanePlayers: return m_playersList->viewOfPane(pane);
        case kPaneComment: return m_comment->viewOfPane(pane);
        case kPaneSearch: return m_searchBar->viewOfPane(pane);
        case kPaneTree: return m_views[kSlotTree];
        case kPaneReplay: return m_views[kSlotReplay];
        case kPaneBoard: return m_views[kSlotBoard];
        case kPaneNames: return m_views[kSlotNames];
        default: return nullptr;
    }
}

// Judged by area instead of Qt's visible flag, because a pane can be closed by giving it no width
// or height. The answer therefore reflects the last layout.
bool GamesAndBoardView::isPaneVisible(int pane) const {
    QWidget* view = viewOfPane(pane);
    return view != nullptr && !view->rect().isEmpty();
}


// The cast answers null for a slot that holds a pane instead of a divider.
CgDividerView* GamesAndBoardView::divider(int slot) const { return dynamic_cast<CgDividerView*>(m_views[slot]); }

// Brings the panes up to date with a node. The comment follows the record's current node, while
// the replay bar and the player names take the node passed in. refreshState then updates the tree
// and the side to play, and the board is refreshed last.
void GamesAndBoardView::setNode(Node* node) {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    m_comment->setNode(tab != nullptr ? tab->Record().CurrentNode() : nullptr);
    m_replayBar->setNode(node, tab, false);
    m_playerView->setCurrentNode(node, tab);
    refreshState();
    if (tab != nullptr && (tab->TabType() == kTabProblems || tab->TabType() == kTabTutorial)) {
        Node* current = tab->Record().CurrentNode();
        // A position without a following move counts as having nobody to play, so the problem
        // status gets 0.
        const int toPlay = current != nullptr && current->FirstSon() != nullptr ? tab->Record().ToPlay() : 0;
        m_toPlayView->setToPlay(toPlay, tab->CurrentProblemStatus(), tab->MouseMode());
    }
    m_board->refreshBoard();
}

void GamesAndBoardView::refreshState() {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    m_tree->refreshTree();
    m_replayBar->refreshState();
    // Without a tab or a current node the player view gets 0, meaning neither colour, and ToPlay
    // is not asked.
    const int toPlay = tab != nullptr && tab->Record().CurrentNode() != nullptr ? tab->Record().ToPlay() : 0;
    m_playerView->setToPlay(toPlay);
}

void GamesAndBoardView::refreshBoard() { m_board->refreshBoard(); }

void GamesAndBoardView::refreshAfterFocusChange() {
    // The window's focusWidget remembers its focused child even while the window is inactive, so
    // switching to another window does not change the answer.
    const bool onBoard = window() != nullptr && window()->focusWidget() == m_board;
    m_replayBar->refreshForFocusOnBoard(onBoard);
    m_tree->refreshForFocusOnBoard(onBoard);
}

void GamesAndBoardView::refreshAfterWindowGetsFocus() { m_replayBar->refreshAfterWindowGetsFocus(); }

void GamesAndBoardView::windowWillClose() { m_replayBar->windowWillClose(); }

void GamesAndBoardView::beforeFileSave() { m_comment->beforeFileSave(); }

void GamesAndBoardView::startActivityIndicatorFor(int color) { m_playerView->startActivityIndicatorFor(color); }

void GamesAndBoardView::stopActivityIndicators() { m_playerView->stopActivityIndicator(); }

void GamesAndBoardView::showScoreStatusFor(int color, const QString& text) {
    m_playerView->showScoreStatusFor(color, text);
}

void GamesAndBoardView::onIdle() { m_playerView->onIdle(); }

void GamesAndBoardView::updateViewAfterOptionChange(int option) {
    if (option != kOptionVibrantBackground) return;
    m_gamesList->updateViewAfterVibrancyChange();
    m_playersList->updateViewAfterVibrancyChange();
    // The constructor handles the option's first value, this branch its later changes. Both lists
    // have been told before the background is inserted or removed.
    if (GetIntOption(kOptionVibrantBackground) != 0) {
        InsertVibrancyView(this, 0);
    } else {
        RemoveVibrancyViewBlending(this);
    }
}

void GamesAndBoardView::controlTextDidChange(const QString& text) { m_searchBar->controlTextDidChange(text); }

void GamesAndBoardView::executeUICmd(int commandId) {
    // Recorded before the switch, so ids that no case handles are remembered too.
    m_lastUICommandId = commandId;
    switch (commandId) {
        case 4072: showGameInfo(nullptr, true); break;
        case kBlackPlayerInfoId: showPlayerInfo(m_playerView->blackPlayerLabel(), true, 1); break;
        case kWhitePlayerInfoId: showPlayerInfo(m_playerView->whitePlayerLabel(), true, 2); break;
        case kSaveSelectedGamesId: saveSelectedGamesAs(); break;
        case kCopyAsSvgId: copyAsSVG(); break;
        case 4930:
            if (m_document) m_document->computeHint();
            break;
        default: break;
    }
}

void GamesAndBoardView::showGameInfo(QWidget* anchor, bool animated) {
    CgPopovers* popovers = CgPopovers::popovers();
    if (popovers == nullptr) return;
    // This has to be asked before the dismissal, after which the popover's controller can no
    // longer be relied on. Closing a different kind of popover does not end the request: the game
    // information then opens in its place.
    const bool wasGameInfo = dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover()) != nullptr;
    // A second request closes the popover.
    if (popovers->dismissPopoverAnimated(animated) && wasGameInfo) return;
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    Node* current = tab != nullptr ? tab->Record().CurrentNode() : nullptr;
    if (current == nullptr) return;
    if (anchor == nullptr) {
        // Problem tabs anchor the popover to the comment, the others to the player names.
        anchor = isProblems() ? m_views[kSlotComment] : m_views[kSlotNames];
        if (anchor == nullptr) anchor = m_board;
    }
    auto* controller = new GameInfoViewController();
    controller->setRootNode(current->Root(), tab);
    // Loads the view now, because the controller reports a height of 0 until its view exists.
    controller->view();
    // Every anchor is a direct subview, so its frame is in this view's coordinates.
    const QRect rect = anchor != nullptr ? anchor->geometry() : QRect();
    popovers->presentPopoverWith(controller, this, rect, false, true, animated, nullptr, QString());
}

// A lighter path than setNode: it updates the player names, the side to play and the replay bar,
// and leaves the comment, tree and board alone.
void GamesAndBoardView::nodeShown(Node* node) {
    GamesTab* tab = m_document ? m_document->tab() : nullptr;
    if (tab == nullptr) return;
    m_playerView->setCurrentNode(node, tab);
    m_playerView->setToPlay(node != nullptr ? tab->Record().ToPlay() : 0);
    // An engine's move or pass changes what the bar offers (the flag, taking back).
    m_replayBar->setNode(node, tab, false);
}

void GamesAndBoardView::gameInfoChanged() { m_replayBar->refreshState(); }

// Drops what still points into a game that is going away. A null root stands for all games.
// Otherwise a node inside the game will do as argument, because the comparisons go through Root().
void GamesAndBoardView::gameRemoving(Node* root) {
    // The bar keeps the node between refreshes: it must not outlive its game.
    Node* shown = m_playerView->currentNode();
    if (shown != nullptr && (root == nullptr || shown->Root() == root->Root())) {
        // Passes the player view's own tab back to it, so only the node changes.
        m_playerView->setCurrentNode(nullptr, m_playerView->gamesTab());
    }
    Node* barNode = m_replayBar->node();
    if (barNode != nullptr && (root == nullptr || barNode->Root() == root->Root())) m_replayBar->clearNode();
    // The game-information rows read the root they were built for: the popover closes
    // with its game, whichever window removes it.
    CgPopovers* popovers = CgPopovers::popovers();
    auto* info = popovers != nullptr ? dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover())
                                     : nullptr;
    // The controller was given a root by showGameInfo, so its node can be compared directly. The
    // dismissal is not animated, so the rows do not linger on screen while their game goes.
    if (info != nullptr && (root == nullptr || info->rootNode() == root->Root())) popovers->dismissPopoverAnimated(false);
}

void GamesAndBoardView::onChangeToOtherGame() {
    CgPopovers* popovers = CgPopovers::popovers();
    if (popovers == nullptr) return;
    if (dynamic_cast<GameInfoViewController*>(popovers->currentViewControllerInPopover()) == nullptr) return;
    // The old popover must be closed before showGameInfo runs. That method would otherwise find
    // game information already open, take the call as a second request and close it without
    // showing the new game.
    popovers->dismissPopoverAnimated(false);
    showGameInfo(nullptr, false);
}
