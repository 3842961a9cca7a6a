// Running a game record's annotators on the shown position and searching with them.

#include "core/record/game_record.h"

#include "core/record/find_settings.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"

namespace {

// Relies on the direction constants from kStepPreviousInTree to kStepNextAlternative being one
// unbroken run. A constant inserted between them becomes a search direction for FindNode and
// GoToNextAnnotated alike.
bool IsSingleStep(int direction) { return direction >= kStepPreviousInTree && direction <= kStepNextAlternative; }

// The conditions add up: a node must pass each one that is set, so mainLineOnly together with
// variationsOnly lets nothing through. Both ends of the move range count: from 10 to 20 accepts
// moves 10 and 20.
bool InScope(const FindScope* scope, const GamesNodeIterator& it) {
    if (!scope) return true;
    if (scope->mainLineOnly && !it.IsOnMainLine()) return false;
    if (scope->variationsOnly && it.IsOnMainLine()) return false;
    if (scope->inRange) {
        int number = it.MoveNumber();
        if (number < scope->from || number > scope->to) return false;
    }
    return true;
}

}  // namespace

void GameRecord::InvalidateFusekiAnnotator() {
    if (m_fusekiAnnotator) m_fusekiAnnotator->Invalidate();
}

// The record deletes the annotator in RemoveAnnotators, so pass one made with new and don't delete
// it elsewhere while it is in the list.
void GameRecord::AddAnnotator(Annotator* annotator) { m_annotators.Append(annotator); }

bool GameRecord::RemoveAnnotators(int id) {
    // Matches are collected first because removing from m_annotators inside the loop over it would
    // disturb the iteration.
    ListOf<Annotator> gone;
    for (Annotator* annotator : m_annotators) {
        if (annotator->Id() == id) gone.Append(annotator);
    }
    for (Annotator* annotator : gone) {
        m_annotators.Remove(annotator);
        delete annotator;
    }
    return !gone.IsEmpty();
}

void GameRecord::AnnotatorNames(String8& out) const {
    out.Clear();
    for (Annotator* annotator : m_annotators) {
        if (!out.IsEmpty()) out.AppendChar('+');
        String8 name;
        annotator->Name(name);
        out.Append(name);
    }
}

// A position annotator reads the record's own board, so the caller must have brought the board to
// the node first. A game annotator is not given the node at all.
bool GameRecord::RunOneAnnotator(Annotator& annotator, Node* node, ViewData* context) {
    switch (annotator.Kind()) {
        case Annotator::kPositionKind: return annotator.AnnotatePosition(*Board(), node, context);
        case Annotator::kGameKind: return RunGameAnnotator(annotator, context);
        default: return annotator.AnnotateNode(node, context);
    }
}

bool GameRecord::RunOwnedAnnotators(Node* node, ViewData* context) {
    bool answer = false;
    for (Annotator* annotator : m_annotators) {
        answer = RunOneAnnotator(*annotator, node, context);
        // A null context means a pure search, where the first hit settles the answer. With a
        // context the loop goes on, so that later annotators can add their output too; the result
        // is then the last one's answer.
        if (answer && !context) return true;
    }
    return answer;
}

bool GameRecord::RunAnnotators() {
    if (!m_current) return false;
    // The search and fuseki annotators run before the option is read, so switching annotators off
    // leaves these two working. Their answers are dropped.
    if (m_searchAnnotator) RunOneAnnotator(*m_searchAnnotator, m_current, &m_viewData);
    if (m_fusekiAnnotator && !m_selecting) RunOneAnnotator(*m_fusekiAnnotator, m_current, &m_viewData);
    if (GetIntOption(kOptShowAnnotators) == 0) return false;
    return RunOwnedAnnotators(m_current, &m_viewData);
}

Node* GameRecord::FindNode(Node* start, int direction, bool allGames, const FindScope* scope, Annotator* annotator) {
    if (!annotator || !IsSingleStep(direction)) return nullptr;
    int mode = annotator->Kind();
    // A scope that restricts something moves a node annotator out of plain node mode, so that
    // InScope is consulted for it. A scope with nothing set leaves the mode alone.
    if (mode == Annotator::kNodeKind && scope && (scope->mainLineOnly || scope->variationsOnly || scope->inRange)) {
        mode = 2;
    }
    GamesNodeIterator it;
    it.Begin(m_gamesArray, m_gameIndex, start, direction, allGames, true);
    if (mode == Annotator::kPositionKind) {
        NodeWalkScope walk(*this);
        for (; !it.AtEnd(); it.Next()) {
            if (!InScope(scope, it)) continue;
            Node* node = it.Current();
            // The node has to be selected before the test, since AnnotatePosition looks at the
            // board. Nodes out of scope are skipped above without moving the board.
            SelectNode(node, false, it.GameIndex());
            bool found = annotator->Kind() == Annotator::kNodeKind ? annotator->AnnotateNode(node, nullptr)
                                                                   : annotator->AnnotatePosition(*Board(), node, nullptr);
            if (found) return node;
        }
        return nullptr;
    }
    for (; !it.AtEnd(); it.Next()) {
        if (mode == 2 && !InScope(scope, it)) continue;
        if (annotator->AnnotateNode(it.Current(), nullptr)) return it.Current();
    }
    return nullptr;
}

Node* GameRecord::GoToNextAnnotated(int direction) {
    if (!m_current) return nullptr;
    if (!IsSingleStep(direction)) return m_current->Step(direction);
    Node* start = m_current;
    bool needsPositions = false;
    for (Annotator* annotator : m_annotators) {
        if (annotator->Kind() != Annotator::kNodeKind) needsPositions = true;
    }
    // With node annotators only, the walk follows node pointers and leaves the board where it is.
    // Coming back to the start or running out of nodes both end it, and the start is returned for
    // "nothing found", where FindNode returns null.
    if (!needsPositions) {
        for (Node* node = start->Step(direction); node && node != start; node = node->Step(direction)) {
            if (RunOwnedAnnotators(node, nullptr)) return node;
        }
        return start;
    }
    NodeWalkScope walk(*this);
    for (Node* node = start->Step(direction); node; node = node->Step(direction)) {
        SelectNode(node, false, -1);
        // The test for the start comes first, so a walk that wraps round ends there even if no
        // annotator accepts the start.
        if (node == start || RunOwnedAnnotators(node, nullptr)) return node;
    }
    return start;
}
