// A territory's marks as point-list properties of a game-tree node.

#include "core/board/territory.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// The marks that go to a node and come back from it, in writing order.
struct NodeMark {
    int id;
    PointSet& (*field)(Territory&);
};

const NodeMark kNodeMarks[] = {
    {kIdTB, [](Territory& t) -> PointSet& { return t.territory[0]; }},
    {kIdTW, [](Territory& t) -> PointSet& { return t.territory[1]; }},
    {kIdTY, [](Territory& t) -> PointSet& { return t.ty; }},
    {kIdTZ, [](Territory& t) -> PointSet& { return t.tz; }},
    {kIdKB, [](Territory& t) -> PointSet& { return t.marks[0]; }},
    {kIdKW, [](Territory& t) -> PointSet& { return t.marks[1]; }},
    {kIdTX, [](Territory& t) -> PointSet& { return t.tx; }},
    {kIdTH, [](Territory& t) -> PointSet& { return t.th; }},
    {kIdTC, [](Territory& t) -> PointSet& { return t.tc; }},
    {kIdTP, [](Territory& t) -> PointSet& { return t.tp; }},
};

}  // namespace

void Territory::ReadFromNode(const Node* node, const BWSet& boardStones) {
    for (const NodeMark& mark : kNodeMarks) node->GetPointSet(mark.id, mark.field(*this));
    stones = boardStones;
}

void Territory::WriteToNode(Node* node) const {
    Territory& self = const_cast<Territory&>(*this);  // the table reads here, never writes
    for (const NodeMark& mark : kNodeMarks) node->SetPointSet(mark.id, mark.field(self));
    node->SetPointSet(kIdDB, dMarks & territory[0]);
    node->SetPointSet(kIdDW, dMarks & territory[1]);
}
