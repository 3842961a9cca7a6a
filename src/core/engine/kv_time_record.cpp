#include "core/engine/kv_time_record.h"

#include "core/tree/node.h"

void KvTimeRecord::SetCurrentNode(const Node* node, int color) {
    colorToMove = color;
    if (running) {
        bool stepForward = node == currentNode || (node != nullptr && !node->IsRoot() && node->Father() == currentNode);
        if (stepForward) return;
        Interrupt();
    }
    currentNode = node;
}
