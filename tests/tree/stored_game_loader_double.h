#pragma once
// A stand-in for the file store's loader of indexed games: the "moves file" is an SGF
// text, and the game at an offset is read with ReadGameAt. It counts its calls.

#include <atomic>
#include <string>

#include "core/base/record_stream.h"
#include "core/record/record_reader.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "core/tree/stored_moves.h"

class SgfTextGameLoader : public StoredGameLoader {
public:
    explicit SgfTextGameLoader(std::string text) : m_text(std::move(text)) { SetStoredGameLoader(this); }
    ~SgfTextGameLoader() override { SetStoredGameLoader(nullptr); }

    bool IsLibraryOpen() const override { return libraryOpen; }
    Node* LoadSingleGame(int fileIndex, int offset, Node* root, bool firstMovesOnly) override {
        ++calls;
        lastFileIndex = fileIndex;
        lastFirstMovesOnly = firstMovesOnly;
        if (answerRoot) return root;
        RecordStream stream(m_text.c_str());
        return ReadGameAt(stream, offset);
    }

    // The offset of the game that starts with the text.
    int OffsetOf(const char* start) const { return int(m_text.find(start)); }

    bool libraryOpen = true;
    bool answerRoot = false;  // as a loader that only fills in a root's first moves
    std::atomic<int> calls{0};
    std::atomic<int> lastFileIndex{-1};
    std::atomic<bool> lastFirstMovesOnly{false};

private:
    std::string m_text;
};
