#pragma once
// Small pieces the SGF reader and writer share: which encodings a byte-oriented record
// can be in, and the pre-order step through a tree without recursion.

#include "core/base/string8.h"
#include "core/tree/node.h"

// Encodings whose bytes below 0x80 are ASCII, so that "[", "]" and "\" in a record mean
// what they say. UTF-16 and UTF-32 are not.
inline bool IsAsciiCompatibleEncoding(TextEncoding encoding) {
    switch (encoding) {
        case 0x0100: case 0x10000100: case 0x14000100: case 0x0c000100: case 0x18000100: case 0x1c000100:
            return false;
        default:
            return true;
    }
}

// The node after `node` in pre-order within the subtree of `top`; null at the end. The
// way back up from a leaf follows the fathers, so a whole walk costs one step per node.
template <typename NodeT>
NodeT* NextInPreorder(NodeT* node, NodeT* top) {
    if (NodeT* son = node->FirstSon()) return son;
    while (node != top && node->NextBrother() == nullptr) node = node->Father();
    return node == top ? nullptr : node->NextBrother();
}
