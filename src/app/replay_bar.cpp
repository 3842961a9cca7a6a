/*
 * Shows the controls for moving through a game and turns their use into commands. Command buttons
 * go through controlAction by their tag and the slider through sliderAction; both hand a command
 * to the user interface and leave the bar's own node alone. A new position comes in through
 * setNode, which stores node and tab, recomputes the mode flags, refreshes buttons and slider and
 * asks for a layout. layoutSubviews then passes the flags to LayoutReplayBar and applies the
 * frames it returns. Node and tab are borrowed pointers, to be dropped with clearNode or
 * detachFromTab before they go away.
 */
#include "app/replay_bar.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "app/cg_popovers.h"
#include "app/kovaldi_document.h"
#include "app/matching_stats_view.h"
#include "app/tools_button.h"
#include "app/tools_panel.h"
#include "app/tools_panel_controller.h"
#include "core/base/string8.h"
#include "core/board/point_text.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/command.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/play_commands.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "kit/image_button.h"
#include "kit/image_helpers.h"
#include "kit/kit_fonts.h"
#include "kit/nsui_label.h"
#include "kit/string_bridge.h"

namespace {

// Ties a place in m_buttons to the command id that becomes the button's tag.
struct ButtonRow {
    ReplayBarControl control;
    int cmdID;
};

// The command buttons before the speed label, in their stacking order.
constexpr ButtonRow kFirstButtons[] = {
    {kRbNext, 4090},          {kRbPrev, 4089},          {kRbBackToMain, 4088},     {kRbDeleteLast, 4145},
    {kRbFlag, 4080},          {kRbScore, 4339},         {kRbCount, 4342},          {kRbHint, 4930},
    {kRbGuessMoveHint, 4330}, {kRbGuess, 4312},         {kRbDeleteOne, 4073},      {kRbInsertOne, 4074},
    {kRbInsertTwo, 4075},     {kRbSibling, 4095},       {kRbProblemStart, 4356},   {kRbProblemUndo, 4357},
    {kRbPrevProblem, 4354},   {kRbNextProblem, 4355},   {kRbProblemHint, 4930},    {kRbPrevGame, 4385},
    {kRbNextGame, 4386},      {kRbAddWhite, 4272},      {kRbAddBlack, 4271},       {kRbMarkLabel, 4100},
    {kRbMarkTriangle, 4101},  {kRbMarkCross, 4103},     {kRbMarkDiamond, 4104},    {kRbMarkSquare, 4102},
    {kRbPartialView, 4224},   {kRbTerrWhite, 4108},     {kRbTerrBlack, 4107},
};
// Made after the speed label, so that they stack above it.
constexpr ButtonRow kAutoButtons[] = {{kRbAutoStop, 4162}, {kRbAutoFaster, 4166}, {kRbAutoSlower, 4167}};
// Images that follow the tab's state, refreshed at every new node not from the slider.
constexpr ReplayBarControl kStateImages[] = {
    kRbAutoStop,     kRbFlag,        kRbScore,       kRbAddWhite,   kRbAddBlack,
    kRbMarkLabel,    kRbMarkTriangle, kRbMarkCross,  kRbMarkDiamond, kRbMarkSquare,
    kRbPartialView,  kRbTerrWhite,   kRbTerrBlack,   kRbInsertOne,  kRbInsertTwo,
};

constexpr int kToolsCommandId = 4548;
constexpr int kNextCommandId = 4090;
constexpr int kAutoReplayCommandId = 4162;
// Widths below this are compact: 499 is, 500 is not.
constexpr int kCompactWidth = 500;

// The default interface wins and the tab's own is the fallback. The result is null when there is
// neither, so callers must check it.
UserInterface* GlobalInterface(GamesTab* tab) {
    if (UserInterface* ui = UserInterface::Default()) return ui;
    return tab != nullptr ? tab->Interface() : nullptr;
}

// Nodes below the node along first sons.
int NodesBelow(const Node* node) {
    int count = 0;
    for (Node* son = node->FirstSon(); son != nullptr; son = son->FirstSon()) ++count;
    return count;
}

// Ancestors of the node off the main line, from its father up to the main line.
int VariationNodesAbove(const Node* node) {
    // Gives the node's index within its variation. If A, B and C branch off the main line in that
    // order, C counts B and A and gives 2, while A gives 0 because its father is on the main line.
    int count = 0;
    for (Node* up = node->Father(); up != nullptr && !up->IsOnMainLine(); up = up->Father()) ++count;
    return count;
}

}  // namespace

ReplayBar::ReplayBar(const QRect& frame, int, KovaldiDocument* document, QWidget* parent)
    : NSUIView(frame, parent), m_document(document) {
    // Must be set before the buttons are made, since newButtonForCmd picks their images by this
    // tab. It stays null without a document.
    m_gamesTab = document != nullptr ? document->tab() : nullptr;
    bool toolsMade = false;
    for (const ButtonRow& row : kFirstButtons) {
        m_buttons[row.control] = newButtonForCmd(row.cmdID);
        // The tools button stacks third, after next and previous.
        if (row.control == kRbPrev && !toolsMade) {
            m_toolsButton = newToolsButton(kToolsCommandId);
            toolsMade = true;
        }
    }
    m_autoReplaySpeed = new NSUILabel(QRect(QPoint(), frame.size()), this);
    QPalette palette = m_autoReplaySpeed->palette();
    palette.setColor(QPalette::WindowText, QColorFromRGBA(ColorForIndex(13)));
    m_autoReplaySpeed->setPalette(palette);
    m_autoReplaySpeed->setFont(SystemFontOfSize(12, false));
    m_autoReplaySpeed->setTextAlignment(Qt::AlignCenter);
    for (const ButtonRow& row : kAutoButtons) m_buttons[row.control] = newButtonForCmd(row.cmdID);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("replaySlider"));
    m_slider->setRange(0, kSliderSteps);
    // With tracking on, valueChanged comes during the drag and not just at its end, so the
    // position follows the handle.
    m_slider->setTracking(true);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setGeometry(QRect(QPoint(), frame.size()));
    connect(m_slider, &QSlider::valueChanged, this, [this] { sliderAction(); });
    m_matchingStatsView = new MatchingStatsView(QRect(QPoint(), frame.size()), this);
    m_matchingStatsView->setGamesTab(m_gamesTab);
    // Nothing shows before the first node.
    for (QObject* child : children()) {
        // The children may include objects that are not widgets, hence the cast. layoutSubviews
        // shows the suitable controls again once there is a node.
        if (auto* widget = dynamic_cast<QWidget*>(child)) widget->hide();
    }
}

// The controls are deleted by Qt as children of the bar; the node and the tab are not owned and
// are left alone.
ReplayBar::~ReplayBar() = default;

// The tag is the link between button and command: controlAction, enableControls and
// updateImageOfButton read it back to know what the button stands for. The bar is the button's
// parent and owns it.
ImageButton* ReplayBar::newButtonForCmd(int cmdID) {
    auto* button = new ImageButton(this);
    button->setTag(cmdID);
    const QString name = ToolsButton::nameOfImage(cmdID, m_gamesTab);
    button->setImage(ToolsButton::imageNamed(name), name);
    button->setTemplate(ToolsButton::isTintedButton(cmdID, m_gamesTab));
    button->setAccessibleName(LocalizedQStringForControl(cmdID));
    connect(button, &QAbstractButton::clicked, this, [this, button] { controlAction(button); });
    return button;
}

QPushButton* ReplayBar::newToolsButton(int cmdID) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("toolsButton"));
    button->setProperty("tag", cmdID);
    button->setIcon(QIcon(QPixmap::fromImage(ToolsButton::imageNamed(QStringLiteral("sort-icon")))));
    button->setIconSize(QSize(16, 16));
    // The image stands right of the title.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setFont(SystemFontOfSize(14, false));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(LocalizedQStringForControl(cmdID));
    connect(button, &QPushButton::clicked, this, [this, button] { toolsAction(button); });
    return button;
}

ImageButton* ReplayBar::newButtonWithImageNamed(const QString& name, std::function<void()> action) {
    auto* button = new ImageButton(this);
    button->setImage(ToolsButton::imageNamed(name), name);
    // The action is moved into the connection and lives as long as the connection does. An empty
    // action is allowed and makes the click do nothing.
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

// A sender without a command returns early and leaves an open popover as it is. With a command,
// the popover is dismissed after the command was handed over, even if there was no interface to
// perform it.
void ReplayBar::controlAction(QObject* sender) {
    const int id = CommandIdForTag(SenderTag(sender));
    if (id == 0) return;
    GamesTab* tab = m_gamesTab;
    // A ToolsButton brings its own tab, which may differ from the bar's and takes precedence here.
    if (auto* tools = dynamic_cast<ToolsButton*>(sender)) tab = tools->gamesTab();
    if (UserInterface* ui = GlobalInterface(tab)) ui->PerformCommandId(id, tab, false);
    dismissPopoverAnimated(true);
}

void ReplayBar::sliderAction() {
    if (m_pNode == nullptr || m_gamesTab == nullptr) return;
    // The maximum is kSliderSteps, so the division is never by zero; step 25000 gives 0.25.
    const float fraction = float(m_slider->value()) / float(m_slider->maximum());
    Node* target = nodeAtSliderFraction(m_pNode, fraction);
    if (target == nullptr) return;
    UserInterface* ui = GlobalInterface(m_gamesTab);
    if (ui == nullptr) return;
    // The command lives on the stack and is gone when this method returns, so it must be done with
    // by the end of Perform.
    GoToNodeCmd command(m_gamesTab, kWorksWithoutGame, target);
    ui->Perform(&command);
}

void ReplayBar::toolsAction(QWidget* sender) {
    CgPopovers* popovers = CgPopovers::popovers();
    if (popovers == nullptr) return;
    // Has to be asked before the dismissal below, after which the popover may no longer have a
    // current controller. If something other than the tools panel was open, it is dismissed and
    // the tools panel opens in its place.
    const bool wasTools = dynamic_cast<ToolsPanelController*>(popovers->currentViewControllerInPopover()) != nullptr;
    // A second press closes the panel.
    if (popovers->dismissPopoverAnimated(true) && wasTools) return;
    if (sender == nullptr) sender = m_toolsButton;
    // A panel in a detached window is pointed at this bar's tab instead of opening a second one.
    if (popovers->switchToDetachedWindow()) {
        switchToolsPanel();
        return;
    }
    auto* controller = new ToolsPanelController();
    controller->setGamesTab(m_gamesTab);
    controller->setTarget(this);
    controller->view();
    const QRect rect = sender != nullptr ? sender->geometry() : QRect();
    popovers->presentPopoverWith(controller, this, rect, true, false, true, nullptr, QString());
}

void ReplayBar::autoPlayAction() {
    if (m_gamesTab != nullptr) m_gamesTab->StartAutoReplay(false);
}

bool ReplayBar::dismissPopoverAnimated(bool animated) {
    CgPopovers* popovers = CgPopovers::popovers();
    return popovers != nullptr && popovers->dismissPopoverAnimated(animated);
}

// Only ever adds a layout request; a false argument does not cancel one made earlier.
void ReplayBar::requestLayoutIf(bool changed) {
    if (changed) setNeedsLayout();
}

void ReplayBar::setNode(Node* node, GamesTab* tab, bool fromSlider) {
    if (node == nullptr || tab == nullptr) return;
    const bool onMain = node->IsOnMainLine();
    // Node and tab are stored first because the steps below, such as canDeleteLastMove,
    // enableControls and updateImageOfButton, read them from the members and would otherwise
    // answer for the previous position.
    m_pNode = node;
    m_gamesTab = tab;
    m_fWasOnMain = onMain;
    // Asked for at every node, because some layout inputs, such as m_hasBranches and
    // m_matchingMode, are assigned below without a comparison.
    setNeedsLayout();
    Node* son = node->FirstSon();
    // True when the line can be left somewhere: the node has a second son, or there is a branch
    // point further down or above.
    m_hasBranches = (son != nullptr && son->NextBrother() != nullptr) || node->NextBranchPoint() != nullptr ||
                    node->BranchPointAbove() != nullptr;
    refreshToolsPanel();
    m_matchingStatsView->setGamesTab(tab);

    const bool autoReplay = tab->AutoReplayOn();
    requestLayoutIf(autoReplay != m_fAutoReplayView);
    m_fAutoReplayView = autoReplay;
    // The tab's replay speed picks the option, counted from 238: speed 2 reads option 240, whose
    // value is in milliseconds.
    if (m_fAutoReplayView) m_autoReplaySpeed->setText(speedText(GetIntOption(238 + tab->ReplaySpeed())));

    // The index is -1 without a file store or when the store finds no file for the node; the game
    // then does not count as being recorded. Nor does it when its file lies under the resources.
    const int fileIndex = FileStore::Global() != nullptr ? FileStore::Global()->FileIndexOfGame(node) : -1;
    FileInfo* file = fileIndex != -1 ? FileStore::Global()->At(fileIndex) : nullptr;
    m_fRecordingGame = file != nullptr && !file->underResources;

    // The shown mode drives these flags, except m_guessingMoves, which asks ContestMode. Mind the
    // names: m_fEditingGame stands for kModeNone, while kModeEditing sets m_markupMode.
    const int mode = tab->ShownContestMode();
    // Compares before it overwrites the flag; the other way round a change would never be noticed.
    auto set = [this](bool& flag, bool value) {
        requestLayoutIf(flag != value);
        flag = value;
    };
    set(m_fPlayingGame, mode == kModePlaying);
    set(m_fReplayingGame, mode == kModeReplaying);
    set(m_fScoringGame, mode == kModeAnalysis);
    set(m_fEditingGame, mode == kModeNone);
    // The order from here on matters: solving a problem reads m_fPlayingGame from just above, and
    // m_fShowDeleteLast comes last because it combines the flags set before it, m_matchingMode and
    // m_inMatchingTab among them.
    const int type = tab->TabType();
    set(m_fSolvingProblem, (type == kTabTutorial || type == kTabProblems) && m_fPlayingGame);
    set(m_fCanDeleteLastMove, canDeleteLastMove());
    set(m_guessingMoves, tab->ContestMode() == kModeGuessing);
    set(m_fShowSibling, mode == kModeReplaying && (node->StartsVariation() || node->NextBrother() != nullptr) &&
                            (!isCompactWidth() || !m_fAutoReplayView));
    m_matchingMode = mode == kModeJoseki;
    m_inMatchingTab = type == kTabMatching;
    set(m_markupMode, mode == kModeEditing);
    set(m_fShowDeleteLast, (m_fRecordingGame || !onMain) && !m_fAutoReplayView && !m_fScoringGame &&
                               !m_fEditingGame && m_fCanDeleteLastMove && !m_fSolvingProblem && !m_markupMode &&
                               !m_inMatchingTab && !(m_matchingMode && isCompactWidth()));
    enableControls();
    // While the slider is dragged, nodes can follow each other quickly, so the image work is left
    // out.
    if (!fromSlider) {
        for (ReplayBarControl control : kStateImages) updateImageOfButton(m_buttons[control]);
    }
    m_matchingStatsView->refreshStatsView();
    {
        // Without the blocker, setValue would emit valueChanged and sliderAction would send a
        // second navigation command for a node that is already shown.
        const QSignalBlocker blocker(m_slider);
        // Adding a half rounds to the nearest step: move 1 of 3 becomes step 33333, which
        // nodeAtSliderFraction turns back into move 1.
        m_slider->setValue(int(sliderFractionAtNode(node) * float(kSliderSteps) + 0.5f));
    }
    m_slider->setEnabled(atLeastTwoMovesAtNode(node));
    makeControlsMoreAccessible();
}

void ReplayBar::refreshForGameMode() {
    // Runs setNode again with the remembered node and tab, images included. When either is null,
    // setNode returns at once and just the layout request below remains.
    setNode(m_pNode, m_gamesTab, false);
    setNeedsLayout();
}

void ReplayBar::setRecordingGame(bool on) {
    m_fRecordingGame = on;
    refreshForGameMode();
}

void ReplayBar::setPlayingGame(bool on) {
    m_fPlayingGame = on;
    refreshForGameMode();
}

void ReplayBar::refreshForFocusOnBoard(bool onBoard) {
    // The slider is drawn in the accent colour only while the board has the focus.
    m_sliderTint = onBoard ? 0 : 7;
    QPalette palette = m_slider->palette();
    // The accent is taken from a default QPalette, which is the application's; the slider's own
    // palette may still hold the grey from the last loss of focus.
    palette.setColor(QPalette::Highlight, onBoard ? QPalette().color(QPalette::Highlight) : QColor(Qt::gray));
    m_slider->setPalette(palette);
}

void ReplayBar::detachFromTab() {
    // This comparison needs the old tab, so it comes before m_gamesTab is cleared. A panel serving
    // another tab is left as it is.
    if (ToolsPanel* panel = currentToolsPanel(); panel != nullptr && panel->gamesTab() == m_gamesTab) {
        panel->switchToTab(nullptr, nullptr);
    }
    m_pNode = nullptr;
    m_gamesTab = nullptr;
    m_matchingStatsView->setGamesTab(nullptr);
}

void ReplayBar::windowWillClose() {
    // Unlike detachFromTab, this does not compare tabs: a shown panel loses its tab whichever one
    // it serves.
    if (ToolsPanel* panel = currentToolsPanel()) {
        panel->switchToTab(nullptr, nullptr);
        panel->enableControls();
    }
}

ToolsPanel* ReplayBar::currentToolsPanel() const {
    CgPopovers* popovers = CgPopovers::popovers();
    // The cast gives null when the popover or detached window shows something else, so callers can
    // use the result as the test for an open tools panel.
    return popovers != nullptr ? dynamic_cast<ToolsPanel*>(popovers->currentViewInPopoverOrDetachedWindow()) : nullptr;
}

void ReplayBar::refreshToolsPanel() {
    if (ToolsPanel* panel = currentToolsPanel()) panel->enableControls();
}

void ReplayBar::switchToolsPanel() {
    if (ToolsPanel* panel = currentToolsPanel()) {
        panel->switchToTab(m_gamesTab, panel);
        panel->enableControls();
    }
}

QRect ReplayBar::getToolsButtonRect() const { return m_toolsButton != nullptr ? m_toolsButton->geometry() : QRect(); }

// The commands here and in the methods below are built with kAsksEnabled and passed to IsEnabled
// only; they are not performed. Which command is asked depends on the contest mode.
bool ReplayBar::canDeleteLastMove() const {
    if (m_gamesTab == nullptr) return false;
    // A game with a running clock takes back the opponent's answer with the move.
    if (m_gamesTab->ContestMode() == kModePlaying) {
        PlayingUndoCmd command(m_gamesTab, kAsksEnabled, 2);
        return UserInterface::IsEnabled(&command);
    }
    DeleteLastMoveCmd command(m_gamesTab, kAsksEnabled);
    return UserInterface::IsEnabled(&command);
}

bool ReplayBar::canGoToNext() const {
    // The last argument is the direction: 1 asks for the next node, 0 for the previous one.
    GoInDirectionCmd command(m_gamesTab, kAsksEnabled, 1);
    return UserInterface::IsEnabled(&command);
}

bool ReplayBar::canGoToPrevious() const {
    GoInDirectionCmd command(m_gamesTab, kAsksEnabled, 0);
    return UserInterface::IsEnabled(&command);
}

bool ReplayBar::canGoToSibling() const {
    SiblingCmd command(m_gamesTab, kAsksEnabled, true);
    return UserInterface::IsEnabled(&command);
}

void ReplayBar::enableControls() {
    for (ImageButton* button : m_buttons) {
        // m_buttons has a place for every control, but those that are not image buttons, such as
        // the slider and the speed label, stay null there and must be skipped.
        if (button != nullptr && button->tag() != 0) button->setEnabled(IsCommandIdEnabledFor(button->tag(), m_gamesTab));
    }
}

// A checked command gets its selected image, or a tinted copy of the plain one if it has none. The
// auto replay button is left out of this and keeps the image that nameOfImage gives it.
void ReplayBar::updateImageOfButton(ImageButton* button) {
    if (button == nullptr) return;
    const int id = button->tag();
    QString name = ToolsButton::nameOfImage(id, m_gamesTab);
    QImage image = ToolsButton::imageNamed(name);
    if (id != 0 && id != kAutoReplayCommandId && IsCommandIdChecked(id, m_gamesTab)) {
        const QString selected = ToolsButton::nameOfSelectedImage(id);
        if (selected.isEmpty()) {
            const PackedColor role = ColorForRole(51, false, false);
            const QColor tint = QColorFromRGB(RedOf(role) / 255.0, GreenOf(role) / 255.0, BlueOf(role) / 255.0);
            if (!image.isNull()) image = TintWithColor(image, tint);
            // The suffix gives the tinted image a name of its own. Without it the comparison below
            // would see no difference between checked and unchecked, and the old image would stay.
            name += QStringLiteral("+tint");
        } else {
            name = selected;
            image = ToolsButton::imageNamed(selected);
        }
    }
    // The name stands for the image, so an unchanged name saves setting it again.
    if (button->imageName() != name) button->setImage(image, name);
    button->setTemplate(ToolsButton::isTintedButton(id, m_gamesTab));
}

void ReplayBar::makeControlsMoreAccessible() {
    if (m_pNode == nullptr) return;
    QString next = LocalizedQStringForControl(kNextCommandId);
    if (m_pNode->FirstSon() != nullptr && m_pNode->HasMove()) {
        String8 text;
        AppendPointText(m_pNode->MovePoint(), text, m_pNode->BoardSize());
        next = QStringFromString8(text);
    }
    m_buttons[kRbNext]->setAccessibleName(next);
    m_slider->setAccessibleName(QStringLiteral("Move %1").arg(m_pNode->MoveNumber(true, false)));
}

// On the main line move 30 of 120 gives 0.25. In a variation A, B, C, D, node C has two nodes
// above and one below, so it gives 2/3, while A gives 0 and D gives 1. A line without moves gives
// 1, the right end.
float ReplayBar::sliderFractionAtNode(const Node* node) {
    if (node == nullptr) return 1.0f;
    if (node->IsOnMainLine()) {
        const int total = node->LineMoveCount();
        const int index = node->MoveNumber(true, false);
        return total == 0 ? 1.0f : float(index) / float(total);
    }
    const int up = VariationNodesAbove(node);
    const int total = NodesBelow(node) + up;
    return total == 0 ? 1.0f : float(up) / float(total);
}

// The inverse of sliderFractionAtNode, with the same totals, so the two must be changed together.
// In a variation it walks from the given node: from C in A, B, C, D, fraction 0 gives k = 0
// against index 2, and two steps up reach A. For fractions from 0 to 1 the walk stays within the
// variation.
Node* ReplayBar::nodeAtSliderFraction(Node* node, float fraction) {
    if (node == nullptr) return nullptr;
    if (node->IsOnMainLine()) {
        const int total = node->LineMoveCount();
        return node->NodeAtMove(int(double(float(total) * fraction) + 0.5));
    }
    int index = VariationNodesAbove(node);
    const int total = NodesBelow(node) + index;
    // Rounds to the nearest node. Step 33333 of 100000 with a total of 3 gives 0.99999, which
    // plain truncation would turn into 0 instead of 1.
    const int k = int(double(float(total) * fraction) + 0.5);
    Node* target = node;
    while (k > index && target->FirstSon() != nullptr) {
        target = target->FirstSon();
        ++index;
    }
    while (k < index && target->Father() != nullptr) {
        target = target->Father();
        --index;
    }
    return target;
}

// Tells whether the slider has anywhere to go: there is a son, or a node before this one in the
// same line. The first node of a variation without a son gives false, as does a root without one.
bool ReplayBar::atLeastTwoMovesAtNode(const Node* node) {
    if (node == nullptr) return false;
    if (node->FirstSon() != nullptr) return true;
    if (node->IsOnMainLine()) return !node->IsRoot();
    return !node->StartsVariation();
}

QString ReplayBar::speedText(int milliseconds) {
    // An option value of 2500 is shown as 2.5.
    String8 text;
    text.AppendReal(float(milliseconds) * 0.001f, 1);
    text.TrimTrailingZeros();
    return QStringFromString8(text);
}

void ReplayBar::startActivityIndicatorInHint() {
    m_isAnimatingHint = true;
    // Must be read before the new layout, which hides the hint button itself while it is
    // animating. Only a button that was already hidden sends the indicator to the rightmost
    // button.
    m_animateInRightMostButton = m_buttons[kRbHint]->isHidden();
    setNeedsLayout();
}

void ReplayBar::startActivityIndicatorInScore() {
    m_isAnimatingScore = true;
    m_animateInRightMostButton = m_buttons[kRbScore]->isHidden();
    setNeedsLayout();
}

bool ReplayBar::isCompactWidth() const { return width() < kCompactWidth; }

// Copies the bar's state into plain values, so that LayoutReplayBar needs neither widgets nor
// nodes. Without a node the bar counts as on the main line and not as a bare root.
ReplayBarFlags ReplayBar::layoutFlags() const {
    ReplayBarFlags f;
    f.compact = isCompactWidth();
    f.showDeleteLast = m_fShowDeleteLast;
    f.playingGame = m_fPlayingGame;
    f.replayingGame = m_fReplayingGame;
    f.scoringGame = m_fScoringGame;
    f.editingGame = m_fEditingGame;
    f.solvingProblem = m_fSolvingProblem;
    f.autoReplayView = m_fAutoReplayView;
    f.showSibling = m_fShowSibling;
    f.guessingMoves = m_guessingMoves;
    f.markupMode = m_markupMode;
    f.matchingMode = m_matchingMode;
    f.inMatchingTab = m_inMatchingTab;
    f.hasBranches = m_hasBranches;
    f.onMainLine = m_pNode == nullptr || m_pNode->IsOnMainLine();
    f.bareRoot = m_pNode != nullptr && m_pNode->IsRoot() && m_pNode->FirstSon() == nullptr;
    f.hasTab = m_gamesTab != nullptr;
    // Zero is also a value a tab can give, so hasTab is needed beside it to tell the two cases
    // apart.
    f.josekiSearchRegion = m_gamesTab != nullptr ? m_gamesTab->Match() : 0;
    f.animateInRightMostButton = m_animateInRightMostButton;
    f.isAnimatingScore = m_isAnimatingScore;
    f.isAnimatingHint = m_isAnimatingHint;
    return f;
}

QWidget* ReplayBar::control(ReplayBarControl which) const {
    switch (which) {
        case kRbTools: return m_toolsButton;
        case kRbSpeedLabel: return m_autoReplaySpeed;
        case kRbMatchingStats: return m_matchingStatsView;
        case kRbSlider: return m_slider;
        case kRbControlCount: return nullptr;
        // Indexes without a range check, so the value must be a valid control; button() below
        // checks the range and gives null outside it. For a control that is not an image button,
        // button() gives null as well.
        default: return m_buttons[which];
    }
}

ImageButton* ReplayBar::button(ReplayBarControl which) const {
    return which >= 0 && which < kRbControlCount ? m_buttons[which] : nullptr;
}

void ReplayBar::applyFrame(QWidget* control, const QRect& frame, bool hidden) {
    if (control == nullptr) return;
    control->setGeometry(frame);
    control->setVisible(!hidden);
}

void ReplayBar::layoutSubviews() {
    // The document is held by a QPointer, which turns null when the document is destroyed, so a
    // late layout request during closing ends here. Without a node the controls stay hidden as the
    // constructor left them.
    if (m_pNode == nullptr || isHidden() || m_document == nullptr || m_document->tab() == nullptr) return;
    const ReplayBarLayout layout = LayoutReplayBar(QRectF(rect()), layoutFlags());
    m_toolsButton->setText(layout.toolsTitleId != 0 ? LocalizedQString(layout.toolsTitleId) : QString());
    for (int i = 0; i < kRbControlCount; ++i) {
        // A control without a place in this mode arrives with an empty frame and its hidden flag
        // set; nothing else here decides what is shown.
        applyFrame(control(ReplayBarControl(i)), layout.frames[i], layout.hidden[i]);
    }
    m_rRightMostButton = layout.rRightMostButton;
    m_rightMostButton = control(layout.rightMostButton);
}
