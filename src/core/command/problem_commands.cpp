/*
 * Runs a problem session on a games tab: picks the next unsolved problem, prepares and shows it,
 * goes back to earlier ones and moves within the current one. The tab type decides the path:
 * stepped tabs move through the game list with GoToNextGameCmd, while the problem tab chooses by
 * the CH and HO marks on the roots and keeps a back and forward history in ProblemGamesTab.
 * GoToStart is the shared step that puts the tab on a problem's start node. Solve mode is held by
 * the tab and read by the start, choice and replay commands.
 */
#include "core/command/problem_commands.h"

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/random.h"
#include "core/command/command_factory.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/problem_rules.h"
#include "core/command/special_games_tabs.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/board_transform.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kAlertNoProblemLeft = 509;
constexpr int kIdShowNextMoveOn = 4310;    // value 1
constexpr int kIdShowNextMoveOff = 4309;   // value 2
constexpr int kIdShowNextMoveOffAlt = 4311;  // value 3

bool IsProblemType(int type) { return type == kTabProblems || type == kTabTutorial; }
// Here the previous problem is simply the previous game of the list. kTabProblems is left out
// because it goes back through its history first.
bool IsSteppedProblemType(int type) { return type == kTabTutorial || type == kTabLumerix || type == kTabMyProblems; }

void GoToStart(GamesTab* tab, Node* node) {
    tab->GoToNode(ProblemStartNode(node), true, -1);
    tab->AfterNodeChanged();
}

// Steps through the list by one game; true when the current game changed.
bool StepGame(GamesTab* tab, UserInterface* ui, bool previous) {
    Node* before = tab->Record().CurrentNode();
    GoToNextGameCmd step(tab, kAsksEnabled, previous, false, false);
    if (!ui->IsEnabled(&step)) return false;
    PerformThrough(ui, step);
    Node* after = tab->Record().CurrentNode();
    // Comparing roots tells a new game from a mere move within the same tree. Arriving from no
    // node at all also counts as a change, while ending on none does not.
    return after != nullptr && (before == nullptr || after->Root() != before->Root());
}

// Solved without a failure is skipped; failed ones come again only with RepeatProblems.
bool IsUnsolved(const Node* root) {
    bool ch = root->HasProperty(kIdCH);
    bool ho = root->HasProperty(kIdHO);
    // HO is tested first, so a root with both CH and HO counts as failed and depends on the
    // option. CH alone means done, and a root with neither mark is still open.
    if (ho) return GetIntOption(kOptRepeatProblems) != 0;
    return !ch;
}

}  // namespace

// ----- SolveProblemsCmd -----

SolveProblemsCmd::SolveProblemsCmd(GamesTab* tab, uint32_t flags, bool forceOn)
    : Command(tab, flags), m_forceOn(forceOn) {}

bool SolveProblemsCmd::Perform() {
    // With m_forceOn the command can be repeated without harm to the mode: it stays on. Otherwise
    // each call flips it.
    bool on = m_forceOn || !m_tab->IsSolving();
    m_tab->SetSolving(on);
    m_tab->BrowsingInSolveMode() = false;
    // Turning solve mode on always runs a show-next-move command, whereas turning it off runs one
    // only with AutoMarkup, and AlternateMarkup then selects between the two off variants.
    if (on || m_tab->AutoMarkup()) {
        int id = on ? kIdShowNextMoveOn : (m_tab->AlternateMarkup() ? kIdShowNextMoveOffAlt : kIdShowNextMoveOff);
        if (std::unique_ptr<Command> show = CreateCommand(id, m_tab, false); show && m_interface != nullptr) {
            m_interface->Perform(show.get());
        }
    }
    return true;
}

bool SolveProblemsCmd::IsChecked() { return m_tab->IsSolving(); }

void SolveProblemsCmd::GetName(String8& name) const { name.AssignText("SolveProblemsCmd"); }

// ----- NextProblemCmd -----

bool NextProblemCmd::ChooseProblem(Node*& chosen) {
    // Collects the list indexes of all open problems first, so that an empty result can be
    // reported before any choice is made. On false, chosen is left untouched.
    GamesArray& games = m_tab->Games();
    int visible = games.VisibleCount();
    List unsolved;
    for (int i = 0; i < visible; ++i) {
        if (IsUnsolved(games.At(i)->Root())) unsolved.Append(i);
    }
    if (unsolved.IsEmpty()) {
        PostAlert(kAlertNoProblemLeft, 0, true);
        return false;
    }
    int index = -1;
    if (GetIntOption(kOptRandomOrder) != 0) {
        index = int(unsolved.RandomElement());
    } else {
        Node* current = m_tab->Record().CurrentNode();
        // Without a current node the search starts from -1, so the first step looks at index 0.
        int from = current != nullptr ? games.IndexOf(current, false, m_tab->Record().GameIndex()) : -1;
        for (int step = 1; step <= visible && index < 0; ++step) {
            // Wraps around the end of the list: with 5 visible games and from = 3, the order is 4,
            // 0, 1, 2, 3. The current problem thus comes last and is taken again only if no other
            // is open. The list cannot be empty here, so the modulo never divides by zero.
            int i = (from + step) % visible;
            if (i < 0) i += visible;
            if (IsUnsolved(games.At(i)->Root())) index = i;
        }
        if (index < 0) index = int(unsolved.GetAt(0));
    }
    chosen = games.At(index)->Root();
    return true;
}

bool NextProblemCmd::Perform() {
    int type = m_tab->TabType();
    if (type == kTabTutorial) {
        // When the step leads to no other game, nothing is reset and the tab stays as it is, yet
        // the command still answers true.
        if (StepGame(m_tab, m_interface, false)) {
            m_tab->ResetProblem(m_tab->Record().CurrentNode(), m_tab->Record().GameIndex());
            GoToStart(m_tab, m_tab->Record().CurrentNode());
        }
        return true;
    }
    if (type != kTabProblems) return false;
    auto* problems = dynamic_cast<ProblemGamesTab*>(m_tab);
    GameContest& record = m_tab->Record();
    Node* problem = nullptr;
    bool fromHistory = false;
    // A problem the user went back from is shown again before a new one is chosen. It skips the
    // whole preparation below, so it is not turned, recoloured or reset a second time.
    if (problems != nullptr && problems->HasForward()) {
        problem = problems->PopForward();
        fromHistory = problem != nullptr;
    }
    Node* current = record.CurrentNode();
    // With fewer than two entries in the back history, the problem being left is pushed before the
    // newly chosen one, which keeps the order in which they were shown.
    if (problems != nullptr && problems->BackHistory().Count() < 2 && current != nullptr) {
        problems->PushHistory(current->Root());
    }
    if (problem == nullptr) {
        if (!ChooseProblem(problem)) return false;
        if (problems != nullptr) problems->PushHistory(problem);
        if (problem->HasStoredMoveCount()) {
            // The tab leaves its node before the stored moves are loaded. Loading comes ahead of
            // the turn and the colour swap, so that both work on the loaded tree.
            m_tab->GoToNode(nullptr, true, -1);
            problem->LoadStoredMoves(false);
        }
        // Shown once at its start to bind it to the record, then turned and coloured.
        bool tracking = record.Tracking();
        // Tracking stays off during the brief selection and the changes to the tree. The earlier
        // value is put back afterwards, so a record that was not tracking does not start to.
        record.SetTracking(false);
        record.SelectNode(ProblemStartNode(problem), false, -1);
        record.SelectNode(nullptr, false, -1);
        {
            // The scope spans both the turn and the colour swap, and closes before tracking is
            // restored.
            GameInfoChangeScope scope(problem);
            if (GetIntOption(kOptRandomOrient) != 0) {
                problem->TransformTree(BoardTransform::Rotation(RandomInt(8), problem->BoardSize()));
            }
            // Tests one random bit, so about half of the problems are swapped.
            if (GetIntOption(kOptRandomColor) != 0 && (Random32() & 1) != 0) {
                // Read before the swap, so the result does not depend on what the swap does to the
                // side to play. The xor with 3 exchanges the colours: 1 ^ 3 = 2 and 2 ^ 3 = 1.
                int toPlay = problem->ToPlay();
                problem->SwapColorsInTree();
                problem->SetInt(kIdPL, toPlay ^ 3);
            }
        }
        record.SetTracking(tracking);
        m_tab->ResetProblem(problem, -1);
    }
    (void)fromHistory;
    GoToStart(m_tab, problem);
    return true;
}

bool NextProblemCmd::IsEnabled() { return IsProblemType(m_tab->TabType()); }

void NextProblemCmd::GetName(String8& name) const { name.AssignText("NextProblemCmd"); }

void NextProblemCmd::GetText(bool shortForm, String8& text) const {
    (void)shortForm;
    text.Clear();
    if (m_tab == nullptr || !IsProblemType(m_tab->TabType())) return;
    int attempted = 0;
    int failed = 0;
    m_tab->CountAttemptedProblems(attempted, failed);
    // Failed problems are part of the attempted ones: 10 attempted with 3 failed gives "7 / 10".
    text.AppendInt(attempted - failed);
    text.Append(" / ");
    text.AppendInt(attempted);
}

// ----- PrevProblemCmd -----

bool PrevProblemCmd::Perform() {
    int type = m_tab->TabType();
    if (IsSteppedProblemType(type)) {
        if (StepGame(m_tab, m_interface, true)) {
            m_tab->ResetProblem(m_tab->Record().CurrentNode(), m_tab->Record().GameIndex());
            GoToStart(m_tab, m_tab->Record().CurrentNode());
        }
        return true;
    }
    // The unnamed problem tab keeps a history too.
    if (type != kTabProblems && type != kTabUnnamed) return false;
    auto* problems = dynamic_cast<ProblemGamesTab*>(m_tab);
    // A tab that is no ProblemGamesTab is treated like one with an empty history, and both fall
    // back to the previous game of the list.
    Node* previous = problems != nullptr ? problems->PopHistory() : nullptr;
    if (previous == nullptr) {
        GoToNextGameCmd step(m_tab, kAsksEnabled, true, false, false);
        return PerformThrough(m_interface, step);
    }
    // A problem from the history is shown from its start without ResetProblem, unlike one reached
    // by stepping above.
    GoToStart(m_tab, previous);
    return true;
}

bool PrevProblemCmd::IsEnabled() {
    int type = m_tab->TabType();
    // A single visible game has no other to step to, so on the problem tab the command then
    // depends on the history alone.
    bool several = m_tab->Games().VisibleCount() > 1;
    if (IsSteppedProblemType(type)) return several;
    if (type != kTabProblems) return false;
    auto* problems = dynamic_cast<ProblemGamesTab*>(m_tab);
    return (problems != nullptr && problems->HasHistory()) || several;
}

void PrevProblemCmd::GetName(String8& name) const { name.AssignText("PrevProblemCmd"); }

// ----- ResetOneProblemCmd -----

bool ResetOneProblemCmd::Perform() {
    Node* current = m_tab->Record().CurrentNode();
    // If the tab stands somewhere in this problem, it returns to the start node before the reset.
    // Another problem on show is not disturbed.
    if (current != nullptr && current->Root() == m_root) GoToStart(m_tab, current);
    GameInfoChangeScope scope(m_root);
    m_tab->ResetProblem(m_root, -1);
    return true;
}

void ResetOneProblemCmd::GetName(String8& name) const { name.AssignText("ResetOneProblemCmd"); }

// ----- ResetProblemsCmd -----

bool ResetProblemsCmd::Perform() {
    GameContest& record = m_tab->Record();
    if (Node* current = record.CurrentNode()) GoToStart(m_tab, current);
    GamesArray& games = m_tab->Games();
    // Without m_allGames the reset stops at the visible games, so those hidden from the list keep
    // their marks.
    int count = m_allGames ? games.Count() : games.VisibleCount();
    for (int i = 0; i < count; ++i) {
        if (Node* entry = games.At(i)) m_tab->ResetProblem(entry, i);
    }
    // Marks the games as changed once, after the loop, rather than for each problem.
    record.MarkAllGamesChanged();
    return true;
}

void ResetProblemsCmd::GetName(String8& name) const { name.AssignText("ResetProblemsCmd"); }

// ----- StartOfProblemCmd -----

bool StartOfProblemCmd::Perform() {
    if (!m_tab->IsSolving()) return false;
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr) return false;
    GoToStart(m_tab, current);
    return true;
}

bool StartOfProblemCmd::IsEnabled() {
    Node* current = m_tab->Record().CurrentNode();
    // Stricter than Perform, which would also accept the root or the start node, where there is
    // nothing to go back over.
    return m_tab->IsSolving() && current != nullptr && !current->IsRoot() && current != ProblemStartNode(current);
}

void StartOfProblemCmd::GetName(String8& name) const { name.AssignText("StartOfProblemCmd"); }

// ----- BackToChoiceCmd -----

bool BackToChoiceCmd::Perform() {
    if (!m_tab->IsSolving()) return false;
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr || current->IsRoot()) return false;
    int program = m_tab->ProgramColor();
    // Starts at the father, so the command moves back at least one node, and the root is the last
    // one tested. For example, if the program plays 2 and the user has just played 1, the father
    // with the program's move has 1 to play and is the choice to return to.
    for (Node* node = current->Father(); node != nullptr; node = node->IsRoot() ? nullptr : node->Father()) {
        // The move or setup condition passes over nodes that merely carry text or marks, as the
        // user had no position of their own to answer there.
        if (node->ToPlay() != program && (node->HasMove() || node->HasProperty(kIdSetupGroup))) {
            m_tab->GoToNode(node, true, -1);
            m_tab->AfterNodeChanged();
            return true;
        }
    }
    return false;
}

// Does not look for an earlier choice, so Perform can still answer false when no ancestor
// qualifies.
bool BackToChoiceCmd::IsEnabled() {
    Node* current = m_tab->Record().CurrentNode();
    return m_tab->IsSolving() && current != nullptr && !current->IsRoot();
}

void BackToChoiceCmd::GetName(String8& name) const { name.AssignText("BackToChoiceCmd"); }

// ----- ReplaySolutionCmd -----

bool ReplaySolutionCmd::Perform() {
    Node* current = m_tab->Record().CurrentNode();
    if (current == nullptr) return false;
    // The mark goes on the node being left, so it must be set before GoToStart moves the tab away.
    // The replay starts last and therefore runs from the start node.
    m_tab->AddHotspotMark(current);
    GoToStart(m_tab, current);
    m_tab->StartAutoReplay(true);
    return true;
}

bool ReplaySolutionCmd::IsEnabled() { return m_tab->IsSolving(); }

void ReplaySolutionCmd::GetName(String8& name) const { name.AssignText("ReplaySolutionCmd"); }

void ReplaySolutionCmd::GetText(bool shortForm, String8& text) const {
    (void)shortForm;
    text.Clear();
    if (m_tab == nullptr || !IsProblemType(m_tab->TabType())) return;
    // GetProblemStatus accepts a null node and answers kProblemNone, which falls to the default
    // and leaves the text empty.
    switch (GetProblemStatus(m_tab->Record().CurrentNode())) {
        case kProblemWrong:
            text = GetLangText(3087);
            break;
        case kProblemSolved:
            text = GetLangText(3086);
            break;
        case kProblemRight:
            // While the line is still right, the text depends on whether the program or the user
            // is to play.
            text = GetLangText(m_tab->Record().ToPlay() == m_tab->ProgramColor() ? 3084 : 3085);
            break;
        default:
            break;
    }
}

// ----- Builders -----

namespace {

Command* BuildSolveProblems(const CommandBuild& b) { return new SolveProblemsCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildNextProblem(const CommandBuild& b) { return new NextProblemCmd(b.Tab(), b.Flags()); }
Command* BuildPrevProblem(const CommandBuild& b) { return new PrevProblemCmd(b.Tab(), b.Flags()); }
Command* BuildResetProblems(const CommandBuild& b) { return new ResetProblemsCmd(b.Tab(), b.Flags(), b.Bool(0)); }
Command* BuildStartOfProblem(const CommandBuild& b) { return new StartOfProblemCmd(b.Tab(), b.Flags()); }
Command* BuildBackToChoice(const CommandBuild& b) { return new BackToChoiceCmd(b.Tab(), b.Flags()); }
Command* BuildReplaySolution(const CommandBuild& b) { return new ReplaySolutionCmd(b.Tab(), b.Flags()); }

}  // namespace

// Argument 0 of a build is forceOn for SolveProblemsCmd and allGames for ResetProblemsCmd.
// ResetOneProblemCmd gets no builder here, as its constructor needs a root node.
void RegisterProblemCommands() {
    SetCommandBuilder(CommandClass::SolveProblemsCmd, BuildSolveProblems);
    SetCommandBuilder(CommandClass::NextProblemCmd, BuildNextProblem);
    SetCommandBuilder(CommandClass::PrevProblemCmd, BuildPrevProblem);
    SetCommandBuilder(CommandClass::ResetProblemsCmd, BuildResetProblems);
    SetCommandBuilder(CommandClass::StartOfProblemCmd, BuildStartOfProblem);
    SetCommandBuilder(CommandClass::BackToChoiceCmd, BuildBackToChoice);
    SetCommandBuilder(CommandClass::ReplaySolutionCmd, BuildReplaySolution);
}
