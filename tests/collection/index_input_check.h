#pragma once
// The check that the index-file fuzz target runs on every input and the unit tests run on
// the inputs it once found failing: the bytes, written to a scratch file, are read as a
// game index and as a move list at an offset the first byte chooses. Nothing may crash or
// trip a sanitizer, and a move list that is refused leaves its root as it was.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/base/record_stream.h"
#include "core/collection/game_index.h"
#include "core/collection/move_list.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

// False when a refused move list changed its root.
inline bool CheckIndexInput(const uint8_t* data, size_t size, const std::string& scratch) {
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    String8 path(scratch.c_str());
    {
        RecordStream stream(path, FileStream::kModeRead, false);
        GameIndexTables tables;
        ListOf<Node> games;
        ReadGameIndex(tables, stream, games);
        for (Node* root : games) root->DeleteGameTree();
    }
    bool kept = true;
    int offset = size > 0 ? 1 + data[0] % 32 : 1;
    for (bool firstMoves : {false, true}) {
        RecordStream stream(path, FileStream::kModeRead, false);
        Node* root = GameInfoNode::New();
        if (ReadMoveListAt(stream, offset, root, firstMoves) == nullptr) {
            List stones;
            kept = kept && root->FirstSon() == nullptr && !root->GetPointList(kIdAB, stones) &&
                   root->AsRoot()->FirstMoves()[0] == 0;
        } else if (ReadMoveListAt(stream, offset, root, firstMoves) != root) {
            kept = false;  // a list read once reads again alike
        }
        root->DeleteGameTree();
    }
    return kept;
}
