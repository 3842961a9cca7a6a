/*
 * Tallies properties per id over a subtree or a list of nodes and, when asked, the characters they
 * take once written. Both counting methods hand their nodes to AddNode, then call AddGroupTotals
 * once to sum member ids into their group ids. Results are added to what counts already holds, so
 * Clear must come before an unrelated set; otherwise the group sums take in the earlier members a
 * second time.
 */
#include "core/tree/property_statistics.h"

#include "core/tree/game_info_fields.h"
#include "core/tree/node.h"
#include "core/tree/node_walker.h"
#include "core/tree/property.h"
#include "core/tree/property_registry.h"

namespace {

// A code keeps one letter per byte, so a nonzero high byte means two letters; an id without a code
// adds no length.
int CodeLength(int id) {
    PropertyCode code = RegisteredCode(id);
    return code == 0 ? 0 : ((code >> 8) != 0 ? 2 : 1);
}

}  // namespace

void PropertyStatistics::Clear() {
    for (int32_t& c : counts) c = 0;
}

void PropertyStatistics::AddNode(const Node* node, bool withSizes) {
    auto add = [&](int id, int valueLength) {
        // Without this test id 260 would land in the second half of the array, on the size of id
        // 0.
        if (id < 0 || id >= kIdCount) return;
        ++counts[id];
        // The 2 stands for the brackets: a 3-character value under a two-letter code adds 3 + 2 +
        // 2 = 7.
        if (withSizes && !(PropertyFlags(id) & kPropInternal)) counts[kIdCount + id] += valueLength + CodeLength(id) + 2;
    };
    if (node->HasMove()) {
        int color = node->Move().GetPlayer();
        if (color == kBlack || color == kWhite) {
            int id = color == kBlack ? kIdB : kIdW;
            ++counts[id];
            if (withSizes) counts[kIdCount + id] += 5;
        }
    }
    String8 value;
    if (node->IsRoot()) {
        for (InfoPropIterator it; it.More(); it.Next()) {
            int id = it.Id();
            if ((PropertyFlags(id) & kPropSubgroup) || !node->HasProperty(id)) continue;
            value.Clear();
            if (withSizes) node->AsRoot()->WritePropValue(id, value);
            add(id, value.Length());
        }
    }
    if (!node->HasProperties()) return;
    int size = node->BoardSize();
    for (Property* property : node->Record()->m_properties) {
        value.Clear();
        if (withSizes) property->WriteValue(value, 4, size, kEncodingUTF8);
        add(property->Id(), value.Length());
    }
}

void PropertyStatistics::CountSubtree(Node* top, bool withSizes) {
    SubtreeWalker walker;
    walker.Start(top, false);
    for (Node* node = nullptr; walker.Next(node);) AddNode(node, withSizes);
    AddGroupTotals();
}

void PropertyStatistics::CountNodes(const ListOf<Node>& nodes, bool withSizes) {
    for (Node* node : nodes) AddNode(node, withSizes);
    AddGroupTotals();
}

void PropertyStatistics::AddGroupTotals() {
    for (int group = 0; group < kIdCount; ++group) {
        uint32_t flags = PropertyFlags(group);
        uint32_t mask = GroupMask(group);
        if (!(flags & kPropGroup) || (flags & kPropSubgroup) || mask == 0) continue;
        for (int id = 0; id < kIdCount; ++id) {
            // Groups are passed over as members, so one sum never enters another; an id belongs
            // when it carries every bit of the mask.
            if (id == group || (PropertyFlags(id) & kPropGroup) || (PropertyFlags(id) & mask) != mask) continue;
            counts[group] += counts[id];
            counts[kIdCount + group] += counts[kIdCount + id];
        }
    }
}
