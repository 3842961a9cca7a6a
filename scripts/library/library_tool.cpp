/*
 * Readies the core for the data tools and turns command-line paths into one list of record files,
 * in the order the paths were given.
 */
#include "library_tool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/settings/game_info_dictionary.h"
#include "core/tree/property_registry.h"

namespace fs = std::filesystem;

LibraryToolCore::LibraryToolCore() {
    EnsurePropertiesRegistered();
    options.Register();
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    InitHashCodeTables();
    EnsureGameInfoStore();
}

std::vector<std::string> RecordFilesUnder(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            // A file named outright is taken whatever its extension; only files found in folders
            // are filtered.
            files.push_back(path);
            continue;
        }
        if (!fs::is_directory(path, ec)) continue;
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(path, ec)) {
            std::string ext = entry.path().extension().string();
            // Lower case lets "GAME.SGF" match too; unsigned char keeps tolower defined for bytes
            // above 127.
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) found.push_back(entry.path().string());
        }
        // Directory iteration has no fixed order, so sorting keeps the list the same from run to
        // run.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}
