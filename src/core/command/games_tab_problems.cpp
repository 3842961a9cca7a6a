// Problem mode of a games tab: the program's colour, the solved and failed marks on a
// problem's root, counting attempts, and the program's answer after a user move.

#include "core/base/list.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/play_commands.h"
#include "core/command/problem_rules.h"
#include "core/command/user_interface.h"
#include "core/record/game_info_change_scope.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/simple_property.h"

namespace {

// Solving, not browsing and no solution replay: the state in which moves are judged.
bool Judging(const GamesTab& tab, bool browsing) { return tab.IsSolving() && !browsing && !tab.SolutionReplay(); }

}  // namespace

// The side to move at the problem's start is the user's, and the exclusive or with 3 swaps the
// colours 1 and 2 to give the program the other one. A start at a root without setup stones says
// nothing about the colour, so the tab's own setting is used there.
int GamesTab::ProgramColor() const {
    Node* current = m_record->CurrentNode();
    if (current == nullptr) return 1;
    Node* start = ProblemStartNode(current);
    if (!start->IsRoot() || start->HasProperty(kIdSetupGroup)) return start->ToPlay() ^ 3;
    return m_programColor;
}

void GamesTab::AddHotspotMark(Node* node) {
    if (node == nullptr) return;
    Node* root = node->Root();
    // A problem that already carries either mark is left alone, so a mistake made after solving it
    // does not turn it into a failed one.
    if (root->HasProperty(kIdCH) || root->HasProperty(kIdHO)) return;
    {
        GameInfoChangeScope scope(root);
        root->SetInt(kIdHO, 1);
    }
    SetDirty(true);
}

// An unmarked problem gets CH. One with only HO gets CH beside it and still counts as failed;
// solving it once more removes HO. A failed problem thus needs two solutions to lose the mark, and
// one with CH alone is not touched.
void GamesTab::MarkProblemSolved(Node* node) {
    if (node == nullptr) return;
    Node* root = node->Root();
    bool ch = root->HasProperty(kIdCH);
    bool ho = root->HasProperty(kIdHO);
    if (ch && !ho) return;
    {
        GameInfoChangeScope scope(root);
        if (!ch) {
            root->SetInt(kIdCH, 1);
        } else {
            root->RemovePropertyId(kIdHO);
        }
    }
    SetDirty(true);
}

void GamesTab::ResetProblem(Node* node, int indexHint) {
    if (node == nullptr) return;
    Node* root = node->Root();
    if (root->HasProperty(kIdCH) || root->HasProperty(kIdHO)) {
        {
            GameInfoChangeScope scope(root);
            root->RemovePropertyId(kIdCH);
            root->RemovePropertyId(kIdHO);
        }
        SetDirty(true);
    }
    // The list entry may point to a node deeper in the game, so it is set back to the root, even
    // when there were no marks to remove. The hint is passed on to the search for the game's
    // index.
    if (GamesArray* games = m_record->Games()) {
        int index = games->IndexOf(root, true, indexHint);
        if (index >= 0) games->SetAt(index, root);
    }
}

// The counts are kept between calls and taken again only when the number of game info changes or
// of visible games differs. Code that sets or removes CH or HO must therefore do it inside a
// GameInfoChangeScope, or the old numbers are returned.
void GamesTab::CountAttemptedProblems(int& attempted, int& failed) const {
    const GamesArray& games = m_gameGroup->games;
    ProblemCounts& kept = m_problemCounts;
    uint64_t infoChanges = GameInfoChangeScope::ChangeCount();
    if (!kept.valid || kept.infoChanges != infoChanges || kept.visible != games.VisibleCount()) {
        kept.attempted = 0;
        kept.failed = 0;
        for (int i = 0; i < games.VisibleCount(); ++i) {
            Node* entry = games.At(i);
            if (entry == nullptr) continue;
            Node* root = entry->Root();
            bool ho = root->HasProperty(kIdHO);
            // Either mark makes a problem attempted, and HO makes it failed as well, even with CH
            // beside it.
            if (ho || root->HasProperty(kIdCH)) ++kept.attempted;
            if (ho) ++kept.failed;
        }
        kept.valid = true;
        kept.infoChanges = infoChanges;
        kept.visible = games.VisibleCount();
    }
    attempted = kept.attempted;
    failed = kept.failed;
}

void GamesTab::MarkProblemResult(bool feedback) {
    (void)feedback;
    Node* current = m_record->CurrentNode();
    if (current == nullptr || !Judging(*this, m_browsingInSolveMode)) return;
    int status = GetProblemStatus(current);
    // Any other status, such as that of a problem still being solved, leaves the marks as they
    // are.
    if (status == kProblemSolved) MarkProblemSolved(current);
    if (status == kProblemWrong) AddHotspotMark(current);
}

void GamesTab::AddHotspotMark(bool feedback) {
    (void)feedback;
    // Unlike MarkProblemResult this asks only for solve mode, so it also marks while browsing or
    // during a solution replay.
    if (IsSolving()) AddHotspotMark(m_record->CurrentNode());
}

void GamesTab::PlayComputerReplyIfDue() {
    // The clock comes first: a loss on time moves the tab to replaying, and the tests below must
    // see that state before a reply is played.
    UpdateClock();
    Node* current = m_record->CurrentNode();
    if (current == nullptr || !Judging(*this, m_browsingInSolveMode)) return;
    int color = ProgramColor();
    if (m_record->ToPlay() != color) return;
    // The command chooses the move itself; here it only matters whether there is one
    // that the rules allow.
    CodedMove answer;
    if (!HasAnyAnswer(current, color) || !PickResponseMove(current, color, false, answer, &m_board)) return;
    PlayComputerMoveCmd reply(this, 0);
    if (m_interface != nullptr) {
        m_interface->Perform(&reply);
    } else {
        reply.Perform();
    }
    // The reply can itself end the problem, so the new current node is judged as well.
    MarkProblemResult(false);
}

// Unsolved means without CH, so a problem with only HO is listed and one with both marks is not.
// The indices count visible games. currentIndex is optional and stays -1 if the current game is
// not among them.
void GamesTab::UnsolvedGameIndices(List& out, int* currentIndex) const {
    out.Clear();
    const GamesArray& games = m_gameGroup->games;
    Node* current = m_record->CurrentNode();
    if (currentIndex != nullptr) *currentIndex = -1;
    for (int i = 0; i < games.VisibleCount(); ++i) {
        Node* entry = games.At(i);
        if (entry == nullptr) continue;
        if (!entry->Root()->HasProperty(kIdCH)) out.Append(i);
        if (currentIndex != nullptr && current != nullptr && entry->Root() == current->Root() && *currentIndex < 0) {
            *currentIndex = i;
        }
    }
}

void GamesTab::CountProblemsOfDifficulty(const String8& difficulty, int& all, int& attempted, int& failed) const {
    all = 0;
    attempted = 0;
    failed = 0;
    const GamesArray& games = m_gameGroup->games;
    String8 text;
    // Runs over the whole list, while CountAttemptedProblems looks only at visible games, so a
    // filter does not change these numbers.
    for (int i = 0; i < games.Count(); ++i) {
        Node* entry = games.At(i);
        if (entry == nullptr) continue;
        Node* root = entry->Root();
        // The text is shared by all rounds; clearing it keeps one game's difficulty from being
        // taken for that of a next game without DI.
        text.Clear();
        root->GetText(kIdDI, text);
        if (!(text == difficulty)) continue;
        ++all;
        bool ho = root->HasProperty(kIdHO);
        if (ho || root->HasProperty(kIdCH)) ++attempted;
        if (ho) ++failed;
    }
}

void GamesTab::DeleteGames(const List& indices) {
    GamesArray& games = m_gameGroup->games;
    // The roots are collected first because the indices no longer fit the list once games have
    // been deleted. Indices out of range are skipped.
    ListOf<Node> roots;
    for (int64_t value : indices) {
        int index = int(value);
        if (index >= 0 && index < games.Count()) roots.Append(games.At(index)->Root());
    }
    // The matching list shows games of other lists (the library's, those Find All found)
    // without holding their files, so no file tells it of their going: its rows of them
    // go before the trees do.
    KvGlobalData* global = m_interface != nullptr ? m_interface->GlobalData() : nullptr;
    GamesTab* matching = global != nullptr ? global->Tabs().TabOfType(kTabMatching) : nullptr;
    if (matching != nullptr && matching != this && !roots.IsEmpty()) {
        Node* shown = matching->Record().CurrentNode();
        // If the matching tab is showing one of these games, it is moved to no node before its
        // rows are removed.
        if (shown != nullptr && roots.Contains(shown->Root())) {
            matching->GoToNode(nullptr, true, -1);
            matching->AfterNodeChanged();
        }
        matching->Group().RemoveGames(roots);
    }
    m_gameGroup->DeleteGames(indices);
    // Games that belong to no file stay in the list after the group's deletion.
    List leftOver;
    // The list is searched again by root, since the positions passed in have shifted by now.
    for (int i = 0; i < games.Count(); ++i) {
        if (games.At(i) != nullptr && roots.Contains(games.At(i)->Root())) leftOver.Append(i);
    }
    if (!leftOver.IsEmpty()) games.RemoveList(leftOver, false, false);
}
