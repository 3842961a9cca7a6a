#include "record/record_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/record/record_reader.h"
#include "core/record/root_fields.h"
#include "core/record/sgf_writer.h"
#include "core/settings/alert_queue.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace record_test {

namespace {

void DumpNode(const Node* node, int depth, std::string& out) {
    out += std::to_string(depth);
    out += ' ';
    GoMove move = node->Move();
    if (node->HasMove()) {
        out += move.GetPlayer() == kWhite ? "W" : "B";
        out += std::to_string(move.GetPoint());
        out += ' ';
    }
    if (node->IsRoot()) {
        const GameInfoNode* root = node->AsRoot();
        for (int id : {kIdGM, kIdFF, kIdSZ, kIdAP, kIdCA, kIdGN, kIdPW, kIdWR, kIdPB, kIdBR, kIdEV, kIdRO, kIdDT,
                       kIdPC, kIdHA, kIdKM, kIdRE, kIdCP, kIdUS, kIdRU, kIdT}) {
            String8 value;
            if (!AppendRootFieldValue(root, id, value) || value.IsEmpty()) continue;
            String8 code;
            AppendCodeText(RegisteredCode(id), code);
            out += std::string(code.Text()) + "[" + value.Text() + "]";
        }
    }
    if (node->HasProperties()) {
        for (Property* p : const_cast<Node*>(node)->Record()->m_properties) {
            String8 value;
            String8 code;
            AppendCodeText(p->Code(), code);
            bool written = p->WriteValue(value, 4, 19, kEncodingUTF8);
            out += std::string(code.Text()) + (written ? "[" + std::string(value.Text()) + "]" : "-");
        }
    }
    out += '\n';
}

}  // namespace

std::string Dump(const Node* top) {
    std::string out;
    const Node* node = top;
    int depth = 0;
    while (node != nullptr) {
        DumpNode(node, depth, out);
        if (const Node* son = node->FirstSon()) {
            node = son;
            ++depth;
            continue;
        }
        while (node != top && node->NextBrother() == nullptr) {
            node = node->Father();
            --depth;
        }
        node = node == top ? nullptr : node->NextBrother();
    }
    return out;
}

std::vector<Node*> ReadText(const std::string& text, String8* prefix) {
    RecordStream stream(text.c_str());
    ListOf<Node> list;
    ReadGames(stream, list, prefix, true, nullptr);
    std::vector<Node*> result;
    for (Node* n : list) result.push_back(n);
    return result;
}

std::vector<Node*> ReadFile(const std::string& path) {
    RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
    ListOf<Node> list;
    ReadGames(stream, list, nullptr, true, nullptr);
    std::vector<Node*> result;
    for (Node* n : list) result.push_back(n);
    return result;
}

std::string WriteText(Node* root, bool compress) {
    RecordStream stream(FileStream::kTextOutput);
    WriteGame(stream, root, 0, compress, true, false);
    stream.Close();
    return std::string(stream.outputText.Text(), size_t(stream.outputText.Length()));
}

void FreeGames(std::vector<Node*>& games) {
    for (Node* g : games) g->DeleteGameTree();
    games.clear();
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    const char* dir = std::getenv("KV_SGF_CORPUS");
    if (dir == nullptr) return files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

Property* FindProperty(Node* node, int id) {
    return node != nullptr && node->HasProperties() ? node->Record()->m_properties.Find(id) : nullptr;
}

}  // namespace record_test

void RecordTest::SetUp() {
    system.version = "1.2";
    ClearAlerts();
}

void RecordTest::TearDown() {
    record_test::FreeGames(games);
    ClearAlerts();
}

Node* RecordTest::ReadOne(const std::string& sgf) {
    std::vector<Node*> read = record_test::ReadText(sgf);
    games.insert(games.end(), read.begin(), read.end());
    EXPECT_EQ(read.size(), 1u) << sgf;
    return read.empty() ? nullptr : read.front();
}
