// The games tab's search state: the criteria of the find commands, or the move number a
// numeric text search asks for.
#include "core/command/games_tab.h"
#include "core/record/annotator.h"
#include "core/record/find_settings.h"
#include "core/record/search_criteria.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"

namespace {

// Property ids whose searches build their criteria elsewhere.
bool BuildsOwnCriteria(int id) { return id == 162 || id == 163; }

}  // namespace

// Sets up either a move number search or a criteria search, never both. It owns the criteria
// passed in: they are kept in the tab, or deleted on return if a move number is searched. The spec
// is changed on the way and saved in its changed form.
void GamesTab::SetSearchCriteria(FindSpec& spec, Annotator* criteria, const FindScope& scope) {
    std::unique_ptr<Annotator> given(criteria);
    m_moveNumberTarget = -1;
    bool textSearch = spec.propertyId == FindSpec::kTextSearchId;
    if (textSearch && !spec.text.IsEmpty()) {
        int pos = 0;
        int number = 0;
        // -1 and numbers above 500 are searched for as text.
        if (spec.text.ReadInt(pos, number) && number < 501 && number != -1) m_moveNumberTarget = number;
        spec.rightMove = false;
        spec.wrongMove = false;
        // A last '~' asks for wrong moves and a last '$' for right ones, and the sign is cut off:
        // "ko$" searches for "ko" with rightMove set. A text made up of the sign alone becomes
        // empty, and the property id then falls back to 0 below.
        char last = spec.text.LastChar();
        if (last == '~') {
            spec.wrongMove = true;
            spec.text.Truncate(spec.text.Length() - 1);
        } else if (last == '$') {
            spec.rightMove = true;
            spec.text.Truncate(spec.text.Length() - 1);
        }
    }
    if (textSearch && spec.text.IsEmpty()) spec.propertyId = 0;
    if (m_moveNumberTarget != -1) {
        // The move number is the search; the tab's criteria stay as they are.
        m_movePathText = spec.text;
    } else {
        m_searchCriteria = std::move(given);
        m_findPropertyId = spec.propertyId;
        m_findText = spec.text;
        m_movePathText.Clear();
        // Criteria given by the caller are preferred. For ids 162 and 163 none are built, so the
        // tab's criteria stay null.
        if (m_searchCriteria == nullptr && !BuildsOwnCriteria(spec.propertyId)) {
            if (spec.propertyId == FindSpec::kTextSearchId) {
                m_searchCriteria =
                    std::make_unique<TextSearchCriteria>(spec.text, spec.caseSensitive, spec.rightMove, spec.wrongMove);
            } else {
                m_searchCriteria = std::make_unique<PropSearchCriteria>(spec.propertyId, spec.matchEmphasis,
                                                                        spec.doubleEmphasis, spec.inNextMoves);
            }
        }
    }
    m_record->ClearSearchCriteria();
    spec.Save();
    scope.Save();
}

void GamesTab::UpdateSearchCriteria() {
    if (m_searchCriteria == nullptr) return;
    Annotator* adapted = m_searchCriteria->AdaptToRecord(*m_record);
    // The adapted criteria replace and delete the old ones. Null or the same object means nothing
    // to replace; resetting to the same pointer would delete what is still in use.
    if (adapted != nullptr && adapted != m_searchCriteria.get()) m_searchCriteria.reset(adapted);
}

void GamesTab::ClearMoveTarget() {
    // -1 stands for no target and sends FindNext back to searching by criteria.
    m_moveNumberTarget = -1;
    m_movePathText.Clear();
}

// With a move number set, the criteria, scope and direction are not used. Otherwise the tree is
// searched from start, and the current node changes only if something is found.
bool GamesTab::FindNext(Node* start, Annotator* criteria, const FindScope& scope, bool backwards) {
    if (m_moveNumberTarget == -1) {
        if (start == nullptr) return false;
        // Tree order; with "FindBranchFirst" a move's alternatives before its continuation.
        int direction = scope.branchFirst ? (backwards ? 5 : 6) : (backwards ? 3 : 4);
        Node* found = m_record->FindNode(start, direction, scope.allGames, &scope, criteria);
        if (found == nullptr) return false;
        m_record->SelectNode(found, true, -1);
        CheckPlayMode();
        return true;
    }
    int target = m_moveNumberTarget;
    // The text is first tried as a path from start; the plain move number is used only when it
    // leads nowhere.
    Node* pathNode = start != nullptr ? start->FromPathText(m_movePathText) : nullptr;
    if (pathNode != nullptr) {
        GoToNode(pathNode, true, -1);
    } else if (start != nullptr) {
        bool announce = m_record->Tracking();
        // Tracking is off while the loop climbs, so the single steps are not announced; the old
        // state comes back afterwards. From move 80 with target 57 the loop goes up father by
        // father until the number is 57 or less.
        m_record->SetTracking(false);
        Node* node = m_record->CurrentNode();
        while (node != nullptr && m_record->MoveNumber(false, nullptr) > target) {
            Node* father = node->Step(kStepFather);
            if (father == nullptr || father == node) break;
            m_record->SelectNode(father, false, -1);
            node = father;
        }
        m_record->SetTracking(announce);
        if (m_record->MoveNumber(false, nullptr) < target) {
            GoToMoveNumber(target);
        } else if (announce && m_record->CurrentNode() != start) {
            // Climbing alone reached the target, so the one announcement held back during the loop
            // is made here.
            m_record->AfterNodeChange(true);
        }
    }
    // The target serves for a single call; the next FindNext goes by criteria again.
    m_moveNumberTarget = -1;
    return m_record->CurrentNode() != start;
}
