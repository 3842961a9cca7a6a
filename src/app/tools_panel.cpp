/*
 * Builds the rows of command buttons that suit the tab's type, stacks them under a title strip and
 * turns clicks into commands. The constructor decides which rows exist; the others stay null, so
 * the loops over the rows test each pointer. Layout adds up the row heights into the total that
 * the controller reads for its size. controlAction resolves a sender's tag to a command id, runs
 * it through the interface and dismisses the popover. The annotation and deletion actions build
 * their commands here and leave the popover alone.
 */
#include "app/tools_panel.h"

#include <QPainter>

#include "app/cg_popovers.h"
#include "app/tools_button.h"
#include "app/tools_line.h"
#include "app/tools_line_label.h"
#include "app/tools_panel_controller.h"
#include "core/command/annotation_commands.h"
#include "core/command/command.h"
#include "core/command/games_tab.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "kit/color_bridge.h"

namespace {

// Fills the unused slots of a row, so that each row lists five ids; it gets a ToolsButton like the
// others.
constexpr int kGap = 4279;
constexpr int kHotspotProperty = 98;
constexpr int kCheckProperty = 96;
constexpr int kTesujiProperty = 106;
constexpr int kBadMoveProperty = 107;

bool IsProblemTab(int type) { return type == kTabProblems || type == kTabTutorial; }

// The default interface wins; the tab's own is asked only without one. The result is null when
// neither exists, so callers test it.
UserInterface* GlobalInterface(GamesTab* tab) {
    if (UserInterface* ui = UserInterface::Default()) return ui;
    return tab != nullptr ? tab->Interface() : nullptr;
}

}  // namespace

ToolsPanel::ToolsPanel(const QRect& frame, GamesTab* tab, QObject* target, QWidget* parent)
    : NSUIView(frame, parent), m_gamesTab(tab), m_target(target) {
    // No tab counts as a games tab, here and in layoutSubviews.
    const int type = tab != nullptr ? tab->TabType() : kTabGames;
    const bool problems = IsProblemTab(type);
    m_viewLine = addLine(3463, false, 0, {4385, 4386, 4546, 4555, 4556});
    m_annoLine = addLine(3505, false, 0, {4131, 4134, 4113, 4116, 4340});
    if (!problems) {
        m_editLine = addLine(3462, true, 4430, {4073, 4074, 4075, 4265, 4077});
        m_playLine = addLine(3464, true, 4431, {4145, kGap, 4080, 4930, 4339});
    }
    m_replayLine = addLine(3465, true, 4432, {4088, 4095, 4162, 4089, 4090});
    if (problems) m_solveLine = addLine(303, true, 4431, {4356, 4357, 4930, kGap, kGap});
    m_markupLine = addLine(4047, true, 4427, {4272, 4271, 4101, 4103, 4100});
    if (!problems) {
        if (type == kTabMatching) {
            m_guessLine = addLine(4307, true, 4433, {4433, kGap, kGap, kGap, kGap});
        } else {
            m_guessLine = addLine(4307, true, 4433, {4433, kGap, 4490, 4881, 4491});
            m_matchingLine = addLine(312, true, 4504, {4489, kGap, 4882, kGap, 4883});
            m_matchingLine2 = addLine(337, true, 4503, {4503, kGap, 4492, 4884, 4493});
        }
    }
}

ToolsLine* ToolsPanel::addLine(int strID, bool selectable, int tag, std::initializer_list<int> buttons) {
    auto* line = new ToolsLine(QRect(), strID, selectable, m_gamesTab, m_target, this);
    for (int id : buttons) line->addButton(buttonForCmd(id));
    line->setTag(tag);
    return line;
}

ToolsButton* ToolsPanel::buttonForCmd(int cmdID) { return new ToolsButton(QRect(), cmdID, m_gamesTab, m_target); }

// This is not the order on screen, which layoutSubviews sets. Entries are null for rows that were
// not made.
std::array<ToolsLine*, 10> ToolsPanel::linesInOrder() const {
    return {m_annoLine, m_editLine, m_playLine, m_replayLine, m_solveLine,
            m_guessLine, m_viewLine, m_markupLine, m_matchingLine, m_matchingLine2};
}

void ToolsPanel::switchToTab(GamesTab* tab, QObject* target) {
    m_gamesTab = tab;
    m_target = target;
    for (ToolsLine* line : linesInOrder()) {
        if (line != nullptr) line->switchToTab(tab, target);
    }
}

void ToolsPanel::enableControls() {
    for (ToolsLine* line : linesInOrder()) {
        if (line != nullptr) line->enableControls();
    }
}

void ToolsPanel::layoutSubviews() {
    const int type = m_gamesTab != nullptr ? m_gamesTab->TabType() : kTabGames;
    int y = kTitleBarHeight;
    // A null row still takes up its 46 pixels, hence the separate tests for the two matching rows
    // below, which a matching tab lacks. A panel made for a games tab has nine rows and is 15 + 9
    // * 46 = 429 high; one for a problem tab has five and is 245, one for a matching tab seven and
    // is 337.
    auto place = [this, &y](ToolsLine* line) {
        if (line != nullptr) line->setGeometry(0, y, width(), kLineHeight);
        y += kLineHeight;
    };
    place(m_viewLine);
    place(m_annoLine);
    if (IsProblemTab(type)) {
        place(m_solveLine);
    } else {
        place(m_editLine);
        place(m_playLine);
    }
    place(m_replayLine);
    place(m_markupLine);
    if (!IsProblemTab(type)) {
        place(m_guessLine);
        if (m_matchingLine != nullptr) place(m_matchingLine);
        if (m_matchingLine2 != nullptr) place(m_matchingLine2);
    }
    m_totalHeight = float(y);
}

void ToolsPanel::drawRect(QPainter& painter, const QRect& dirty) {
    NSUIView::drawRect(painter, dirty);
    painter.fillRect(QRect(0, 0, width(), kTitleBarHeight), QColorFromComponents(0.75, 0.75, 0.75, 0.5));
}

void ToolsPanel::controlAction(QObject* sender) {
    const int id = CommandIdForTag(SenderTag(sender));
    // An id of 0 means no command: nothing runs and the popover stays open.
    if (id == 0) return;
    GamesTab* tab = m_gamesTab;
    // A button acts on its own tab, a row's name on the panel's.
    if (auto* button = dynamic_cast<ToolsButton*>(sender)) tab = button->gamesTab();
    if (UserInterface* ui = GlobalInterface(tab)) ui->PerformCommandId(id, tab, false);
    if (CgPopovers* popovers = CgPopovers::popovers()) popovers->dismissPopoverAnimated(true);
}

void ToolsPanel::performAnnotation(int property, bool exclusive) {
    UserInterface* ui = GlobalInterface(m_gamesTab);
    if (ui == nullptr) return;
    AnnotationCmd command(m_gamesTab, 0, property, 0, exclusive);
    ui->Perform(&command);
}

void ToolsPanel::annoPosAction(int segment) {
    // Segment 0 gives 98, segment 1 gives 96 and any other value 0. These are exclusive, unlike
    // the move marks below.
    performAnnotation(segment == 0 ? kHotspotProperty : segment == 1 ? kCheckProperty : 0, true);
}

void ToolsPanel::annoMoveAction(int segment) {
    performAnnotation(segment == 0 ? kTesujiProperty : segment == 1 ? kBadMoveProperty : 0, false);
}

void ToolsPanel::annoHotSpotAction() { performAnnotation(kHotspotProperty, true); }
void ToolsPanel::annoCheckAction() { performAnnotation(kCheckProperty, true); }
void ToolsPanel::annoGoodMoveAction() { performAnnotation(kTesujiProperty, false); }
void ToolsPanel::annoBadMoveAction() { performAnnotation(kBadMoveProperty, false); }

// Segment 0 deletes a move, any other value nodes. The command is performed only if IsEnabled
// accepts it, and it lives on the stack, so it is gone once its branch ends.
void ToolsPanel::deleteAction(int segment) {
    UserInterface* ui = GlobalInterface(m_gamesTab);
    if (ui == nullptr) return;
    if (segment == 0) {
        DeleteMoveCmd command(m_gamesTab, kAsksEnabled, 1);
        if (UserInterface::IsEnabled(&command)) ui->Perform(&command);
    } else {
        DeleteNodesCmd command(m_gamesTab, kAsksEnabled, 2);
        if (UserInterface::IsEnabled(&command)) ui->Perform(&command);
    }
}
