// make_library OUT.index.kvd PATH...
// Makes a library (an index pair: OUT and the move-list file beside it) from the 19x19
// games of the record files named and of those under the folders named. A game whose
// setup and main line repeat another's is one game, whatever names its copies give the
// players ("Sakata" in one record, "Sakata Eio" in another): the library keeps the copy
// whose player names the rest of the library uses most, the first read of equal ones.
// The games go through one SGF file, which the pair is made of, in a working folder of
// the tool's own beside OUT; the pair is then moved into place and the folder removed.
// No other file is written or removed: a record beside OUT under its name ("x.sgf" for
// "x.index.kvd"), an input or not, stays as it was. The pair's notice names no source, as
// its record is gone: the pair stands alone and is trusted by its checksums.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/base/record_stream.h"
#include "core/collection/index_pair.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "library_tool.h"

namespace fs = std::filesystem;

namespace {

constexpr char kIndexSuffix[] = ".index.kvd";

// The setup of the root (in point order) and the main line: equal for two copies of one
// game. The players are left out, as copies spell them differently, and so is the date,
// written in different forms ("1995-05-11,12", "11, 12 May 1995").
std::string GameKey(Node* root) {
    std::string key;
    for (int id : {kIdAB, kIdAW}) {
        List stones;
        root->GetPointList(id, stones);
        std::vector<int64_t> points;
        for (int64_t point : stones) points.push_back(point);
        std::sort(points.begin(), points.end());
        for (int64_t point : points) {
            key.push_back(char(id == kIdAB ? 'b' : 'w'));
            key.push_back(char(point & 0xFF));
            key.push_back(char(point >> 8));
        }
    }
    key.push_back('\t');
    for (Node* n = root; n != nullptr; n = n->FirstSon()) {
        if (!n->HasMove()) continue;
        int point = n->MovePoint();
        key.push_back(char(n->Move().GetPlayer()));
        key.push_back(char(point & 0xFF));
        key.push_back(char(point >> 8));
    }
    return key;
}

std::string PlayerName(Node* root, int id) {
    String8 text;
    root->GetText(id, text);
    return std::string(text.Text(), size_t(text.Length()));
}

// A move in the root (beside the game information) counts as the game's first move.
bool HasMoves(Node* root) {
    for (Node* n = root; n != nullptr; n = n->FirstSon())
        if (n->HasMove()) return true;
    return false;
}

// Which games of the files, in reading order, the library keeps: of the copies of a game,
// the one whose players have the most games in the rest of the library (a name counts
// once per game, under whichever copy of it), the first read of equal ones. A game that
// is not 19x19 or has no move is not kept. Only the keys and names are held: the games
// themselves are read again to be written, so a big collection needs no room for all.
std::vector<bool> CopiesToKeep(const std::vector<std::string>& files) {
    struct Copy {
        size_t index;
        std::string black, white;
    };
    std::map<std::string, std::vector<Copy>> copiesByKey;
    size_t count = 0;
    for (const std::string& file : files) {
        RecordStream stream(String8(file.c_str()), FileStream::kModeRead, false);
        ListOf<Node> list;
        if (stream.IsOpen()) ReadGames(stream, list, nullptr, false, nullptr);
        for (Node* root : list) {
            if (root->GetInt(kIdSZ) == 19 && HasMoves(root))
                copiesByKey[GameKey(root)].push_back({count, PlayerName(root, kIdPB), PlayerName(root, kIdPW)});
            ++count;
            root->DeleteGameTree();
        }
    }
    std::map<std::string, int> gamesOfName;
    for (const auto& [key, copies] : copiesByKey) {
        std::set<std::string> names;
        for (const Copy& copy : copies) names.insert({copy.black, copy.white});
        names.erase(std::string());
        for (const std::string& name : names) ++gamesOfName[name];
    }
    std::vector<bool> kept(count, false);
    for (const auto& [key, copies] : copiesByKey) {
        const Copy* best = nullptr;
        int bestScore = -1;
        for (const Copy& copy : copies) {
            // Each name's own game is not "the rest of the library".
            int score = 0;
            for (const std::string* name : {&copy.black, &copy.white})
                if (!name->empty()) score += gamesOfName[*name] - 1;
            if (score > bestScore) {
                best = &copy;
                bestScore = score;
            }
        }
        kept[best->index] = true;
    }
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT%s PATH...\n", argv[0], kIndexSuffix);
        return 2;
    }
    std::string out = argv[1];
    if (out.size() <= sizeof kIndexSuffix - 1 ||
        out.compare(out.size() - (sizeof kIndexSuffix - 1), std::string::npos, kIndexSuffix) != 0) {
        std::fprintf(stderr, "make_library: the library's name must end in %s\n", kIndexSuffix);
        return 2;
    }
    LibraryToolCore core;
    std::vector<std::string> files = RecordFilesUnder(std::vector<std::string>(argv + 2, argv + argc));
    if (files.empty()) {
        std::fprintf(stderr, "make_library: no record file found\n");
        return 1;
    }
    std::error_code ec;
    fs::path outPath = fs::absolute(out, ec);
    fs::create_directories(outPath.parent_path(), ec);
    std::string stem = outPath.filename().string();
    stem.resize(stem.size() - (sizeof kIndexSuffix - 1));

    // A folder made for this run alone (on OUT's file system, so that the pair moves into
    // place by a rename), removed with all it holds however the run ends.
    std::string pattern = (outPath.parent_path() / ".make-library-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "make_library: cannot make a working folder in %s\n", outPath.parent_path().c_str());
        return 1;
    }
    const fs::path work = pattern;
    struct RemoveWork {
        const fs::path& path;
        ~RemoveWork() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removeWork{work};
    // Named after OUT, as the pair's id is made of the record's name: the same records
    // give the same pair on every run.
    const fs::path sgfPath = work / (stem + ".sgf");
    const fs::path workIndex = work / outPath.filename();

    int games = 0, repeated = 0, other = 0;
    {
        RecordStream sgf(String8(sgfPath.c_str()), FileStream::kModeWrite, false);
        if (!sgf.IsOpen()) {
            std::fprintf(stderr, "make_library: cannot write %s\n", sgfPath.c_str());
            return 1;
        }
        const std::vector<bool> kept = CopiesToKeep(files);
        size_t index = 0;
        for (const std::string& file : files) {
            RecordStream stream(String8(file.c_str()), FileStream::kModeRead, false);
            ListOf<Node> list;
            if (stream.IsOpen()) ReadGames(stream, list, nullptr, false, nullptr);
            for (Node* root : list) {
                if (root->GetInt(kIdSZ) != 19 || !HasMoves(root)) {
                    ++other;
                } else if (index < kept.size() && kept[index]) {
                    WriteGame(sgf, root, 4, false, false, false);
                    ++games;
                } else {
                    ++repeated;
                }
                ++index;
                root->DeleteGameTree();
            }
        }
        if (!sgf.Close()) {
            std::fprintf(stderr, "make_library: cannot write %s\n", sgfPath.c_str());
            return 1;
        }
    }
    // A fixed time: the same records give the same pair on every run.
    auto fixed = std::chrono::sys_seconds(std::chrono::seconds(1600000000));
    fs::last_write_time(sgfPath, std::chrono::file_clock::from_sys(fixed), ec);
    String8 problem;
    if (!BuildIndexPair(String8(sgfPath.c_str()), String8(workIndex.c_str()), nullptr, &problem, false)) {
        std::fprintf(stderr, "make_library: cannot make %s %s\n", outPath.c_str(), problem.Text());
        return 1;
    }
    auto moveInPlace = [](const String8& from, const String8& to) {
        std::error_code failed;
        fs::rename(from.Text(), to.Text(), failed);
        if (failed)
            std::fprintf(stderr, "make_library: cannot write %s (%s)\n", to.Text(), failed.message().c_str());
        return !failed;
    };
    String8 workMoves, outMoves;
    MovesPathOf(String8(workIndex.c_str()), workMoves);
    MovesPathOf(String8(outPath.c_str()), outMoves);
    if (!moveInPlace(workMoves, outMoves) || !moveInPlace(String8(workIndex.c_str()), String8(outPath.c_str())))
        return 1;
    std::printf("make_library: %d games from %zu files in %s (%d repeated, %d not 19x19 or without moves)\n", games,
                files.size(), outPath.c_str(), repeated, other);
    return 0;
}
