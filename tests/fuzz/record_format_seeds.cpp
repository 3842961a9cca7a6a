// Seeds for the record-reader fuzz target from a folder of SGF files: every EVERY-th file
// (in name order) copied as it is, and its games written as UGF, NGF, a position text and
// (with the byte that allows the format) Ishi Press text, one file each, into the seed
// folder. A short run takes a sample, so that replaying the seeds leaves it time to fuzz.
//
//   record_format_seeds <folder of SGF files> <seed folder> [EVERY]
#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/base/record_stream.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/record/record_reader.h"
#include "core/tree/node.h"
#include "record/format_writers.h"
#include "record/record_core.h"

namespace fs = std::filesystem;

namespace {

void WriteSeed(const fs::path& folder, const std::string& name, const std::string& text) {
    if (text.empty()) return;
    std::ofstream(folder / name, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    const int every = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
    PointSet::InitBoardMasks();
    GoBoardConst::ModuleInit();
    InitHashCodeTables();
    RecordCore core;
    fs::path out(argv[2]);
    fs::create_directories(out);
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(argv[1], ec)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int count = 0;
    for (size_t i = 0; i < files.size(); i += size_t(every)) {
        const fs::path& path = files[i];
        std::string name = "formats-" + std::to_string(++count);
        fs::copy_file(path, out / (name + path.extension().string()), fs::copy_options::overwrite_existing, ec);
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> games;
        ReadGames(stream, games, nullptr, false, nullptr);
        std::vector<Node*> roots;
        std::string ugf, positions;
        for (Node* root : games) {
            roots.push_back(root);
            ugf += format_writers::WriteUgf(root);
            positions += format_writers::WritePositionText(root, path.stem().string());
        }
        WriteSeed(out, name + ".ugf", ugf);
        WriteSeed(out, name + ".txt", positions);
        if (!roots.empty()) WriteSeed(out, name + ".ngf", format_writers::WriteNgf(roots.front()));
        std::string ishi = format_writers::WriteIshiPress(roots);
        if (!ishi.empty()) WriteSeed(out, name + ".ishi", "\x01" + ishi);
        for (Node* root : games) root->DeleteGameTree();
    }
    return 0;
}
