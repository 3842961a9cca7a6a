// make_big_collection --corpus DIR --out DIR [--games N] [--seed S] [--folder]
// Writes the big collection described in big_collection.h.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "big_collection.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/settings/game_info_dictionary.h"
#include "record/record_core.h"

int main(int argc, char** argv) {
    BigCollectionOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but comes last matches no value branch below, so a closing
        // "--out" falls through to the usage message and returns 2.
        bool hasValue = i + 1 < argc;
        if (arg == "--corpus" && hasValue) {
            options.corpus = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--games" && hasValue) {
            // Text that is no number gives 0 here, which the check after the loop refuses.
            options.games = std::atoi(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--folder") {
            options.folder = true;
        } else {
            std::fprintf(stderr, "usage: %s --corpus DIR --out DIR [--games N] [--seed S] [--folder]\n", argv[0]);
            return 2;
        }
    }
    // The folder names start out empty, so leaving either out ends here with 2, the code for a
    // wrong command line; a failed run returns 1.
    if (options.corpus.empty() || options.out.empty() || options.games <= 0) {
        std::fprintf(stderr, "usage: %s --corpus DIR --out DIR [--games N] [--seed S] [--folder]\n", argv[0]);
        return 2;
    }
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    InitHashCodeTables();
    // Named, so that it lives until main returns; an unnamed temporary would be gone before
    // MakeBigCollection runs.
    RecordCore core;
    EnsureGameInfoStore();
    std::string message;
    if (!MakeBigCollection(options, message)) {
        std::fprintf(stderr, "make_big_collection: %s\n", message.c_str());
        return 1;
    }
    return 0;
}
