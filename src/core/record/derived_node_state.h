#pragma once
// What the parts of the derived node state share: finding the point list of a markup
// property that applies at a node.

class List;
class Node;

// The points of the property id that applies at the node: the node's own, or for an id
// the registry marks inherited (DD, PM, VW) the nearest ancestor-or-self holding it. Null
// when none applies or the property holds no point list.
const List* MarkupPoints(const Node* node, int id);
