// A territory's marks as point-list properties of a game-tree node.

#include "core/board/territory.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

void Territory::ReadFromNode(const Node* node, const BWSet& boardStones) {
    node->GetPointSet(kIdTB, territory[0]);
    node->GetPointSet(kIdTW, territory[1]);
    node->GetPointSet(kIdTY, ty);
    node->GetPointSet(kIdTZ, tz);
    node->GetPointSet(kIdKB, marks[0]);
    node->GetPointSet(kIdKW, marks[1]);
    node->GetPointSet(kIdTX, tx);
    node->GetPointSet(kIdTH, th);
    node->GetPointSet(kIdTC, tc);
    node->GetPointSet(kIdTP, tp);
    stones = boardStones;
}

void Territory::WriteToNode(Node* node) const {
    node->SetPointSet(kIdTB, territory[0]);
    node->SetPointSet(kIdTW, territory[1]);
    node->SetPointSet(kIdTY, ty);
    node->SetPointSet(kIdTZ, tz);
    node->SetPointSet(kIdKB, marks[0]);
    node->SetPointSet(kIdKW, marks[1]);
    node->SetPointSet(kIdTX, tx);
    node->SetPointSet(kIdTH, th);
    node->SetPointSet(kIdTC, tc);
    node->SetPointSet(kIdTP, tp);
    node->SetPointSet(kIdDB, dMarks & territory[0]);
    node->SetPointSet(kIdDW, dMarks & territory[1]);
}
