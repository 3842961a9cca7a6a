/*
 * Moves a game record one node forward or back along a path of its tree and reads the game
 * parameters a node holds. ExecuteNode plays the node's move and then its properties on the
 * record's board, and UndoNode takes the properties back before the move. Both keep m_current and
 * variationDepth in step with the board and finish by setting the side to play. ReadGameParam
 * supplies the board parameters that ExecuteNode applies before anything is played on the board.
 */
#include "core/record/node_execution.h"

#include "core/base/string8.h"
#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/settings/alert_queue.h"
#include "core/tree/coupon_property.h"
#include "core/tree/move_property.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_list.h"

namespace {

// The move of a node as a property object on the stack.
MoveProperty NodeMoveProperty(const Node* node) {
    // Any player other than White gives a B property.
    GoMove move = node->Move();
    return MoveProperty(move.GetPlayer() == kWhite ? kIdW : kIdB, 0, move);
}

bool LandsOnAStone(const GoBoard& board, GoMove move) {
    // The range test comes first, so a point off the board never indexes pointState.
    Point p = move.GetPoint();
    return IsOnBoard(p, board.boardSize) && (board.pointState[p] & 3) != 0;
}

// The board's side to play follows the node, except that Black keeps placing handicap
// stones while the handicap is not complete.
void TakeToPlayFrom(GameRecord& record, const Node* node) {
    GoBoard* board = record.board;
    if (node != nullptr) board->SetToPlay(node->ToPlay());
    if (board->IsPlacingHandicap()) board->SetToPlay(kBlack);
}

}  // namespace

void ExecuteNode(GameRecord& record, Node* node) {
    if (node == nullptr) return;
    try {
        // The parameters go first because the move below is tested and played against the board
        // size they set.
        if (node->HasProperty(kIdSZ)) record.ApplyGameParameters(ReadGameParam(node), false);
        if (node->StartsVariation()) ++record.variationDepth;
        record.m_current = node;
        if (node->HasMove()) {
            MoveProperty move = NodeMoveProperty(node);
            // Tested before the move is executed, since afterwards the point would hold the new
            // stone.
            if (LandsOnAStone(*record.board, node->Move()) && record.m_warnedRoot != node->Root()) {
                // Once per game: walks through a damaged game would repeat it at every visit.
                record.m_warnedRoot = node->Root();
                PostAlert(kOccupiedPointAlert, kAlertWarning, true);
            }
            try {
                // The move has its own try block, so the properties below still run when it fails.
                move.Execute(record);
            } catch (...) {
                ReportError(0, "ExecuteProp(GoMove)", __FILE__, __LINE__);
            }
        }
        if (node->HasProperties()) {
            for (Property* property : node->Properties()) {
                try {
                    property->Execute(record);
                } catch (...) {
                    ReportError(0, "ExecuteProp", __FILE__, __LINE__);
                }
            }
        }
        // Comes after the properties, so the node's side to play wins over one they may have set.
        TakeToPlayFrom(record, node);
    } catch (...) {
        ReportError(0, "ExecuteNode", __FILE__, __LINE__);
        // The node becomes current even after a failure, so the next UndoNode starts from it.
        record.m_current = node;
    }
}

void UndoNode(GameRecord& record) {
    Node* node = record.m_current;
    if (node == nullptr) return;
    // Read before anything is undone, because the catch block also needs it to step back.
    Node* father = node->Father();
    try {
        if (node->HasProperties()) {
            for (Property* property : node->Properties()) {
                try {
                    property->Undo(record);
                } catch (...) {
                    ReportError(0, "UndoProp", __FILE__, __LINE__);
                }
            }
        }
        if (node->HasMove()) {
            MoveProperty move = NodeMoveProperty(node);
            try {
                move.Undo(record);
            } catch (...) {
                ReportError(0, "UndoProp(GoMove)", __FILE__, __LINE__);
            }
        }
        if (node->StartsVariation()) --record.variationDepth;
        record.m_current = father;
        if (father != nullptr) TakeToPlayFrom(record, father);
        else if (record.board->IsPlacingHandicap()) record.board->SetToPlay(kBlack);
    } catch (...) {
        ReportError(0, "UndoNode", __FILE__, __LINE__);
        record.m_current = father;
    }
}

int RulesTypeFromText(const char* text) {
    String8 rules;
    // The first match wins and case is ignored: "AGA area" gives agaArea, while "AGA" alone gives
    // agaTerr.
    rules.AssignText(text);
    if (rules.ContainsNoCase("JAP")) return Rules::japanese;
    if (rules.ContainsNoCase("AGA")) return rules.ContainsNoCase("AREA") ? Rules::agaArea : Rules::agaTerr;
    if (rules.ContainsNoCase("CHI")) return Rules::chinese;
    if (rules.ContainsNoCase("GOE") || rules.ContainsNoCase("ING")) return Rules::ing;
    if (rules.ContainsNoCase("IGS")) return Rules::igs;
    if (rules.ContainsNoCase("NZ")) return Rules::nz;
    if (rules.ContainsNoCase("SIMP")) return Rules::simple;
    return Rules::agaTerr;
}

GoBoardParam ReadGameParam(const Node* node) {
    int size = node->GetInt(kIdSZ);
    // The order matters: 0 becomes 19 before the lower limit could turn it into 2. A size of 1
    // gives 2, and 25 gives 19.
    if (size == 0) size = 19;
    if (size < 2) size = 2;
    if (size > 19) size = 19;
    int handicap = node->GetInt(kIdHA);
    // KM is held as a whole number of sixteenths of a point: 104 * 0.0625 is 6.5.
    double komi = node->GetInt(kIdKM) * 0.0625;
    String8 rulesText;
    int rules = node->GetText(kIdRU, rulesText) ? RulesTypeFromText(rulesText.Text()) : Rules::agaTerr;
    CouponStack coupons;
    // Without an EG coupon property the stack keeps its default state.
    if (const auto* eg = dynamic_cast<const CouponProperty*>(node->GetProperty(kIdEG))) {
        coupons = CouponStack(eg->ValueAt(0), eg->ValueAt(1), eg->ValueAt(2));
    }
    return GoBoardParam(size, handicap, rules, coupons, komi);
}
