#pragma once
// What the benchmarks over the big collection (scripts/big-collection) share: the core,
// started once, the collection, made on first use next to the build folder, and the heap
// in use.
#include <malloc.h>

#include <cstdlib>
#include <string>

#include "big_collection.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/settings/game_info_dictionary.h"
#include "record/record_core.h"

constexpr int kBigCollectionGames = 100000;

// The games of the collection: KV_BIG_COLLECTION_GAMES (with KV_BIG_COLLECTION naming a
// folder of its own) measures another size, such as 10,000 for the growth to 100,000.
inline int BigCollectionGames() {
    const char* env = std::getenv("KV_BIG_COLLECTION_GAMES");
    const int games = env != nullptr ? std::atoi(env) : 0;
    return games > 0 ? games : kBigCollectionGames;
}

inline std::string BigCollectionFolder() {
    const char* env = std::getenv("KV_BIG_COLLECTION");
    return env ? env : KV_BIG_COLLECTION_DEFAULT;
}

// The collection's folder, or empty when it cannot be made; with oneGameFiles, also its
// folder of one-game files. The first call decides for the whole run.
inline const std::string& BigCollection(bool oneGameFiles) {
    static const std::string folder = [oneGameFiles] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
        static RecordCore core;
        EnsureGameInfoStore();
        BigCollectionOptions options;
        const char* corpus = std::getenv("KV_SGF_CORPUS");
        options.corpus = corpus ? corpus : KV_SGF_CORPUS_DEFAULT;
        options.out = BigCollectionFolder();
        options.games = BigCollectionGames();
        options.folder = oneGameFiles;
        std::string message;
        return MakeBigCollection(options, message) ? options.out : std::string();
    }();
    return folder;
}

// Heap in use, large blocks (which the allocator maps on their own) included.
inline size_t HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
