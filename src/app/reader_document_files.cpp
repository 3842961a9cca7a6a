// The document's files read and written directly with the record readers and the SGF
// writer, for as long as no file store serves the games tabs.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/document_files.h"
#include "core/base/list_of.h"
#include "core/base/record_stream.h"
#include "core/board/go_board_param.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/node.h"

namespace {

// Copying or clearing an entry moves or drops pointers only. The trees themselves are freed
// explicitly, in RevertFile and Close.
struct GameFile {
    String8 path;
    std::vector<Node*> roots;  // owned
};

// The names a folder's record files have: the record extensions in any case, or "lv"
// and a digit at the start.
bool IsRecordFileName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    for (const char* extension : {".sgf", ".ugi", ".ugf", ".kvc", ".go", ".mgt", ".prb", ".ngf"}) {
        const size_t length = std::strlen(extension);
        // The length test comes first because the subtraction is unsigned: a two-letter name less
        // a four-letter extension would wrap around. "Game.SGF" passes here, "lv3" and "lv12.txt"
        // by the rule below, "lva" by neither.
        if (name.size() >= length && name.compare(name.size() - length, length, extension) == 0) return true;
    }
    return name.size() >= 3 && name[0] == 'l' && name[1] == 'v' && name[2] >= '0' && name[2] <= '9';
}

// Owns the game trees, while the tab's games list refers to the same nodes. A file's index is its
// position in m_files, so it holds only until SaveFileAs or Close rebuilds that list.
class ReaderDocumentFiles : public DocumentFiles {
public:
    explicit ReaderDocumentFiles(GamesTab* tab) : m_tab(tab) {}
    ~ReaderDocumentFiles() override { Close(); }

    bool HasStore() const override { return true; }

    int AddFile(const String8& path) override {
        std::vector<Node*> roots;
        // A failed read returns before the tab or m_files has changed. The same path added twice
        // gives two entries with separate trees.
        if (!Read(path, roots)) return -1;
        ListOf<Node> list;
        for (Node* root : roots) list.Append(root);
        m_tab->Games().AppendList(list);
        m_files.push_back(GameFile{path, std::move(roots)});
        return int(m_files.size()) - 1;
    }

    int AddFolder(const String8& folder) override {
        std::vector<std::string> paths;
        std::error_code error;
        // With the error code, a folder that cannot be opened yields no files instead of an
        // exception. An error while advancing ends the walk, but the paths found so far are still
        // loaded.
        std::filesystem::recursive_directory_iterator it(folder.Text(), error), end;
        for (; !error && it != end; it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            if (IsRecordFileName(it->path().filename().string())) paths.push_back(it->path().string());
        }
        // Directory order is unspecified; sorting makes the games' order repeatable. It compares
        // characters, so "10.sgf" comes before "2.sgf".
        std::sort(paths.begin(), paths.end());
        int added = 0;
        for (const std::string& path : paths) {
            // Counts files, not games; one that cannot be read or holds no game is passed over.
            if (AddFile(String8(path.c_str())) >= 0) ++added;
        }
        return added;
    }

    Node* FirstGameOfFile(int index) const override {
        if (index < 0 || index >= int(m_files.size()) || m_files[index].roots.empty()) return nullptr;
        return m_files[index].roots.front();
    }

    int FileIndexOfGame(const Node* node) const override {
        if (node == nullptr) return -1;
        // Any node of a game will do, as only its root is compared. A game still in m_untitled
        // gives -1.
        const Node* root = node->Root();
        for (size_t i = 0; i < m_files.size(); ++i) {
            const std::vector<Node*>& roots = m_files[i].roots;
            if (std::find(roots.begin(), roots.end(), root) != roots.end()) return int(i);
        }
        return -1;
    }

    String8 PathOfFile(int index) const override {
        return index >= 0 && index < int(m_files.size()) ? m_files[index].path : String8();
    }

    bool SaveFileAs(const String8& path) override {
        RecordStream stream(path, FileStream::kModeWrite, false);
        if (!stream.IsOpen()) return false;
        GamesArray& games = m_tab->Games();
        for (int i = 0; i < games.Count(); ++i) WriteGame(stream, games.At(i)->Root(), 4, false, true, false);
        // Closing can still fail, so the file list is left alone until it has succeeded.
        if (!stream.Close()) return false;
        // Every game now lives in the saved file.
        GameFile saved{path, {}};
        for (GameFile& file : m_files) {
            // Ownership passes to the single new entry: files with 2, 1 and 4 games become index 0
            // with 7 roots, and higher indexes are no longer valid.
            saved.roots.insert(saved.roots.end(), file.roots.begin(), file.roots.end());
        }
        m_files.clear();
        m_files.push_back(std::move(saved));
        return true;
    }

    bool RevertFile(int index) override {
        if (index < 0 || index >= int(m_files.size())) return false;
        std::vector<Node*> roots;
        // The new games are read before the old ones are touched, so a missing or empty file
        // leaves everything as it was.
        if (!Read(m_files[index].path, roots)) return false;
        // The record and the list let go of the old games before they are freed.
        GameRecord& record = m_tab->Record();
        record.SelectNode(nullptr, false, -1);
        for (Node* old : m_files[index].roots) {
            record.ForgetNodesIn(old);
            RemoveFromGames(old);
            old->DeleteGameTree();
        }
        ListOf<Node> list;
        for (Node* root : roots) list.Append(root);
        // The file keeps its index, but its games now stand at the end of the tab's list.
        m_tab->Games().AppendList(list);
        m_files[index].roots = std::move(roots);
        return true;
    }

    Node* NewGame(const GoBoardParam& param) override {
        GameRecord& record = m_tab->Record();
        record.NewGame(param, true);
        Node* root = record.CurrentNode();
        if (root == nullptr) return nullptr;
        // The record makes the game, but its tree is freed from here, in Close.
        m_untitled.push_back(root->Root());
        return root;
    }

    // Works from its own two lists and empties both, so the destructor's call after an explicit
    // Close frees nothing twice.
    void Close() override {
        for (GameFile& file : m_files) {
            for (Node* root : file.roots) root->DeleteGameTree();
        }
        m_files.clear();
        for (Node* root : m_untitled) root->DeleteGameTree();
        m_untitled.clear();
    }

private:
    static bool Read(const String8& path, std::vector<Node*>& roots) {
        RecordStream stream(path, FileStream::kModeRead, true);
        if (!stream.IsOpen()) return false;
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, true, nullptr);
        for (Node* root : list) roots.push_back(root);
        // A file that opens but holds no game counts as a failure, so AddFile and RevertFile never
        // store an entry without roots.
        return !roots.empty();
    }

    void RemoveFromGames(Node* root) {
        GamesArray& games = m_tab->Games();
        // Runs downwards because a removal shifts the later entries: after entry 3 goes, the old 4
        // is already checked and 2 has not moved. It calls Root() on the listed nodes, so it must
        // run before the tree is deleted.
        for (int i = games.Count() - 1; i >= 0; --i) {
            if (games.At(i)->Root() == root) {
                List index;
                index.Append(i);
                games.RemoveList(index, false, false);
            }
        }
    }

    GamesTab* m_tab;  // not owned
    std::vector<GameFile> m_files;
    std::vector<Node*> m_untitled;  // new games not yet saved
};

}  // namespace

// The result keeps the bare tab pointer, so the tab must outlive its use.
std::unique_ptr<DocumentFiles> NewReaderDocumentFiles(GamesTab* tab) { return std::make_unique<ReaderDocumentFiles>(tab); }
