/*
 * Works out the prisoner text of one colour from the capture counts of the tab's board, either as
 * a plain count or as a lead over the other colour.
 */
#include "core/command/prisoners_command.h"

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/settings/options.h"

namespace {

constexpr int kOptionShowPrisonerDiff = 229;

Command* BuildPrisoners(const CommandBuild& b) { return new PrisonersCmd(b.Tab(), b.Flags(), b.Int(0)); }

}  // namespace

void PrisonersCmd::GetName(String8& name) const { name.AssignText("PrisonersCmd"); }

void PrisonersCmd::GetText(bool, String8& text) const {
    text.Clear();
    // The range check also protects the array below, which is indexed by colour minus 1.
    if (m_tab == nullptr || m_color < 1 || m_color > 2) return;
    const GoBoard& board = m_tab->Board();
    const int own = board.numCaptured[m_color - 1];
    // The exclusive or with 3 swaps the colours: 1 becomes 2 and 2 becomes 1.
    const int other = board.numCaptured[(m_color ^ 3) - 1];
    if (GetIntOption(kOptionShowPrisonerDiff) != 0) {
        // With 7 against 4 the first colour shows "+3" and the other stays empty; a tie leaves
        // both empty.
        if (own <= other) return;
        text.AssignText("+");
        text.AppendInt(own - other);
        return;
    }
    if (own != 0) text.AppendInt(own);
}

void RegisterPrisonersCommand() { SetCommandBuilder(CommandClass::PrisonersCmd, BuildPrisoners); }
