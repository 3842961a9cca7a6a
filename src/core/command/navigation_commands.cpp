/*
 * Moves the current node through the game tree and then lets the tab catch up. A command either
 * asks the record to step (GoInDirection, GoBack, GoForward) or hands the tab a node through
 * GoToNode, and calls AfterNodeChanged afterwards, so the step has to come first. One step forward
 * does extra work before it moves: it may add a hotspot mark, count a wrong guess, play a joseki
 * label or follow a remembered variation. The guess counters live in the options, while the mark
 * against counting twice lives on the node.
 */
#include "core/command/navigation_commands.h"

#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/simple_property.h"

namespace {

// Marks a node at which the user already guessed, so that it counts once.
constexpr int kIdGuessedMark = 252;

// Direction numbers as GameContest::GoInDirection takes them. The two sibling values lie outside
// the range 1 to 12 that GoInDirectionCmd::KeepsAutoReplay tests.
constexpr int kFirstSon = 1;
constexpr int kPreviousSibling = 13;
constexpr int kNextSibling = 14;

void PutGuessedMark(Node* node) {
    if (!node->HasProperty(kIdGuessedMark)) node->AddProperty(new SimpleProperty(kIdGuessedMark, 0));
}

void AddToOption(int id, int delta) { SetIntOption(id, GetIntOption(id) + delta); }

}  // namespace

// ----- GoInDirectionCmd -----

GoInDirectionCmd::GoInDirectionCmd(GamesTab* tab, uint32_t flags, int direction)
    : Command(tab, flags), m_direction(direction) {}

bool GoInDirectionCmd::PlayJosekiLabel() {
    GameContest& record = m_tab->Record();
    // With bit 0 clear the board is not scanned at all.
    if ((record.View().m_usedLetters & 1) == 0) return false;
    int size = m_tab->Board().BoardSize();
    int found = kNullPoint;
    int count = 0;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Point p = MakePoint(row, column);
            const String8& label = record.View().m_labels[p];
            // A longer label counts too if it begins with these two characters. The scan runs on
            // after a hit, because a second one makes the choice ambiguous.
            if (label.Length() >= 2 && label.StartsWith("`A", true)) {
                found = p;
                ++count;
            }
        }
    }
    if (count != 1) return false;
    bool created = false;
    // The move takes the color of the side to play. On a null node the method gives up before
    // GoToNode, so the current node stays.
    Node* node = record.AddMove(CodedMove(found, record.ToPlay()), false, nullptr, nullptr, &created);
    if (node == nullptr) return false;
    m_tab->GoToNode(node, true, -1);
    return m_tab->AfterNodeChanged();
}

bool GoInDirectionCmd::Perform() {
    GameContest& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // Only a single step forward gets this treatment. Solve mode is tested first, so no guess is
    // counted while solving.
    if (m_direction == kFirstSon && current != nullptr) {
        if (m_tab->IsSolving()) {
            m_tab->AddHotspotMark(false);
        } else if (m_tab->ContestMode() == kModeGuessing && !current->HasProperty(kIdGuessedMark)) {
            // Stepping on without a guess counts as a wrong one, so the wrong count and the total
            // both go up by 1. The mark makes the condition above fail on a later visit to this
            // node.
            AddToOption(kOptGuessWrong, 1);
            PutGuessedMark(current);
            AddToOption(kOptGuessCount, 1);
            SetIntOption(kOptGuessMinus, 0);
        }
        // The result is returned as it is: without exactly one label the command fails and no
        // ordinary step is tried.
        if (current->FirstSon() == nullptr && m_tab->ContestMode() == kModeJoseki) return PlayJosekiLabel();
        // Variations count from 1, and 0 means none is remembered. With two sons, a remembered 2
        // leads to the second son; a remembered 3 does not fit, so it is reset to 0 and the
        // ordinary step follows.
        int remembered = record.LastVariationAt(current);
        if (remembered != 0 && record.UsesStandardMarkup()) {
            if (remembered > 0 && remembered <= current->NumSons()) {
                m_tab->GoToNode(current->NthSon(remembered), true, -1);
                return m_tab->AfterNodeChanged();
            }
            record.RememberVariation(current, 0);
        }
    }
    // This sound belongs to the ordinary step; the joseki label and the remembered variation
    // return before it.
    if (m_interface != nullptr) m_interface->PlaySound(3);
    record.GoInDirection(m_direction);
    m_tab->CheckPlayMode();
    m_tab->AfterNodeChanged();
    return true;
}

// A direction the record cannot follow may still be enabled: 3 to 6 when the option is on and the
// tab holds several games, and forward at the end of a line in joseki mode. The label is not
// looked for here, so Perform can still return false there.
bool GoInDirectionCmd::IsEnabled() {
    GameContest& record = m_tab->Record();
    if (record.CanGoInDirection(m_direction)) return true;
    if (GetIntOption(kOptFindAllGames) != 0 && m_tab->Games().Count() > 1 && m_direction >= 3 && m_direction <= 6) {
        return true;
    }
    Node* current = record.CurrentNode();
    if (m_direction == kFirstSon && current != nullptr && current->FirstSon() == nullptr) {
        return m_tab->ContestMode() == kModeJoseki;
    }
    return false;
}

bool GoInDirectionCmd::KeepsAutoReplay() const {
    // Bit n - 1 of the mask stands for direction n. Direction 4 shifts by 3, giving 0x105 with its
    // low bit set, so it is true; direction 3 shifts by 2, giving 0x20A, so it is false. The range
    // test comes first because a negative shift is undefined.
    return m_direction >= 1 && m_direction <= 12 && ((0x829 >> (m_direction - 1)) & 1) != 0;
}

// The flag is only set, never cleared, so a true value from the caller survives. A null pointer is
// accepted.
void GoInDirectionCmd::PrepareTab(bool* browsing) {
    if (browsing != nullptr && m_direction != kFirstSon) *browsing = true;
}

void GoInDirectionCmd::GetName(String8& name) const { name.AssignText("GoInDirectionCmd"); }

// ----- SiblingCmd -----

SiblingCmd::SiblingCmd(GamesTab* tab, uint32_t flags, bool next) : Command(tab, flags), m_next(next) {}

// Starts from the father's first son, not from the current node's own next brother, so the last
// variation also has brothers. A node without a father has none.
bool SiblingCmd::HasBrothers() const {
    Node* current = m_tab->Record().CurrentNode();
    Node* father = current != nullptr ? current->Father() : nullptr;
    return father != nullptr && father->FirstSon() != nullptr && father->FirstSon()->NextBrother() != nullptr;
}

bool SiblingCmd::Perform() {
    // Without brothers the node stays put, yet the tab is still updated and the command reports
    // success.
    if (HasBrothers()) m_tab->Record().GoInDirection(m_next ? kNextSibling : kPreviousSibling);
    m_tab->AfterNodeChanged();
    return true;
}

bool SiblingCmd::IsEnabled() { return HasBrothers(); }

void SiblingCmd::GetName(String8& name) const { name.AssignText("SiblingCmd"); }

// ----- GoToNodeCmd -----

GoToNodeCmd::GoToNodeCmd(GamesTab* tab, uint32_t flags, Node* target) : Command(tab, flags), m_target(target) {}

bool GoToNodeCmd::Perform() {
    m_tab->GoToNode(m_target, true, -1);
    m_tab->AfterNodeChanged();
    return true;
}

// Holds for the current node itself or one of its sons, which is at most one step forward.
bool GoToNodeCmd::KeepsAutoReplay() const {
    if (m_target == nullptr) return false;
    Node* current = m_tab != nullptr ? m_tab->Record().CurrentNode() : nullptr;
    return m_target == current || m_target->Father() == current;
}

void GoToNodeCmd::GetName(String8& name) const { name.AssignText("GoToNodeCmd"); }

// ----- UndoGoToCmd, RedoGoToCmd -----

bool UndoGoToCmd::Perform() {
    // With nothing to go back to, the command fails before the tab is touched.
    if (!m_tab->Record().GoBack()) return false;
    // Back at an earlier move a game in play pauses, as with any other step back.
    m_tab->CheckPlayMode();
    m_tab->AfterNodeChanged();
    return true;
}

bool UndoGoToCmd::IsEnabled() { return m_tab->Record().CanGoBack(); }

void UndoGoToCmd::GetName(String8& name) const { name.AssignText("UndoGoToCmd"); }

bool RedoGoToCmd::Perform() {
    if (!m_tab->Record().GoForward()) return false;
    m_tab->CheckPlayMode();
    m_tab->AfterNodeChanged();
    return true;
}

bool RedoGoToCmd::IsEnabled() { return m_tab->Record().CanGoForward(); }

void RedoGoToCmd::GetName(String8& name) const { name.AssignText("RedoGoToCmd"); }

// ----- Builders -----

namespace {

Command* BuildGoInDirection(const CommandBuild& b) { return new GoInDirectionCmd(b.Tab(), b.Flags(), b.Int(0)); }

Command* BuildUndoGoTo(const CommandBuild& b) { return new UndoGoToCmd(b.Tab(), b.Flags()); }

Command* BuildRedoGoTo(const CommandBuild& b) { return new RedoGoToCmd(b.Tab(), b.Flags()); }

// The arguments follow the constructor's order: point, color, then four flags. As the flags are
// all bools, a swapped pair would compile unnoticed.
Command* BuildPlayMove(const CommandBuild& b) {
    return new PlayMoveCmd(b.Tab(), b.Flags(), b.Int(0), b.Int(1), b.Bool(2), b.Bool(3), b.Bool(4), b.Bool(5));
}

Command* BuildPartialBoard(const CommandBuild& b) { return new PartialBoardCmd(b.Tab(), b.Flags(), b.Bool(0)); }

}  // namespace

void RegisterMoveCommands() {
    SetCommandBuilder(CommandClass::GoInDirectionCmd, BuildGoInDirection);
    SetCommandBuilder(CommandClass::UndoGoToCmd, BuildUndoGoTo);
    SetCommandBuilder(CommandClass::RedoGoToCmd, BuildRedoGoTo);
    SetCommandBuilder(CommandClass::PlayMoveCmd, BuildPlayMove);
    SetCommandBuilder(CommandClass::PartialBoardCmd, BuildPartialBoard);
}
