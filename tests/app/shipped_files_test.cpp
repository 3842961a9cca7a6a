// The shipped record files other than the library, opened through their menu items: the
// joseki dictionary, the help games, and an installation that lacks a file or holds a
// damaged one.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "shipped_data_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST_F(ShippedDataTest, JosekiDictionaryOpensItsTree) {
    const auto before = controller().documents();
    ASSERT_TRUE(ChooseMenuItem(kJosekiDictionaryItem));
    KovaldiDocument* dictionary = nullptr;
    for (KovaldiDocument* document : controller().documents())
        if (!before.contains(document)) dictionary = document;
    ASSERT_NE(dictionary, nullptr);
    ASSERT_GT(dictionary->tab()->Games().Count(), 0);
    Node* root = dictionary->tab()->Games().At(0);
    ASSERT_NE(root, nullptr);
    root = root->Root();
    EXPECT_EQ(Comment(root).rfind("Joseki dictionary", 0), 0u) << Comment(root);
    Node* first = root->FirstSon();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->HasMove());
    EXPECT_EQ(first->Move().GetPlayer(), kBlack);
    // In the top right corner, with the number of games that played it.
    EXPECT_GE(PointColumn(first->MovePoint()), 10);
    EXPECT_LE(PointRow(first->MovePoint()), 8);
    std::string comment = Comment(first);
    ASSERT_EQ(comment.rfind("Played in ", 0), 0u) << comment;
    EXPECT_NE(first->FirstSon(), nullptr);

    // The records' most played first move in a corner (among each game's first 120
    // moves, in a quarter of the board without the middle lines), turned to the top right
    // with its nearer edge on the right, and the number of games that played it.
    std::map<std::pair<int, int>, int> firstMoves;
    for (const RecordGame& game : ReadRecordGames()) {
        std::set<std::pair<int, int>> played;
        bool seen[4] = {};
        for (size_t i = 0; i < game.moves.size() && i < 120; ++i) {
            int row = game.moves[i][0], column = game.moves[i][1];
            if (row < 0 || (column >= 9 && column < 10) || (row >= 9 && row < 10)) continue;
            int corner = (row < 9 ? 0 : 2) + (column >= 10 ? 0 : 1);
            if (seen[corner]) continue;
            seen[corner] = true;
            int dx = column >= 10 ? 18 - column : column, dy = row < 9 ? row : 18 - row;
            played.insert({std::max(dx, dy), 18 - std::min(dx, dy)});
        }
        for (const auto& move : played) ++firstMoves[move];
    }
    auto most = std::max_element(firstMoves.begin(), firstMoves.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(most, firstMoves.end());
    EXPECT_EQ(PointRow(first->MovePoint()), most->first.first);
    EXPECT_EQ(PointColumn(first->MovePoint()), most->first.second);
    EXPECT_EQ(std::atoi(comment.c_str() + 10), most->second) << comment;
}

TEST_F(ShippedDataTest, HelpGamesOpen) {
    struct Case {
        int resource;
        const char* start;  // of the first comment
    };
    const Case cases[] = {
        {kResourceCommented, "Go Seigen"},
        {kResourceHelp, "Welcome to Kovaldi."},
        {kResourceLumerixHelp, "How problems work."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        String8 path;
        ASSERT_TRUE(UserInterface::Default()->ResourceFilePath(c.resource, path));
        KovaldiDocument* document = Open(path.Text());
        ASSERT_NE(document, nullptr);
        // The game the comment opens (a file of several games lists them in its own order).
        Node* root = nullptr;
        for (int i = 0; i < document->tab()->Games().Count() && root == nullptr; ++i) {
            Node* game = document->tab()->Games().At(i)->Root();
            if (Comment(game).rfind(c.start, 0) == 0) root = game;
        }
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->FirstSon(), nullptr);
    }
}

// An installation of its own: links to the build's resources, where a test may leave a
// file out or put a copy of its own in its place.
class OwnInstallTest : public ShippedDataTest {
protected:
    // Every entry but the named ones is linked.
    void LinkResourcesBut(const std::set<std::string>& left) {
        for (const auto& entry : fs::directory_iterator(BuiltResources())) {
            if (left.count(entry.path().filename().string()) != 0) continue;
            fs::create_symlink(fs::absolute(entry.path()), fs::path(m_folder.Path()) / entry.path().filename());
        }
    }
    void Start() {
        m_previous = BuiltResources();
        setenv("KOVALDI_RESOURCES", m_folder.Path().c_str(), 1);
        StartWithFreshHome();
    }
    void TearDown() override {
        ShippedDataTest::TearDown();
        if (!m_previous.empty()) setenv("KOVALDI_RESOURCES", m_previous.c_str(), 1);
    }
    std::string Folder() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::string m_previous;
};

// A partial installation: the resources without the joseki dictionary.
class PartialInstallTest : public OwnInstallTest {
protected:
    void SetUp() override {
        LinkResourcesBut({"joseki_dictionary.sgf"});
        Start();
    }
};

// The messages that name a shipped file the installation lacks, holds damaged, or holds
// without the checksum to check it by.
constexpr int kMissingFileMessage = 4963;
constexpr int kDamagedFileMessage = 4961;
constexpr int kUncheckedFileMessage = 4960;

TEST_F(PartialInstallTest, MissingFileIsToldByName) {
    const int documents = int(controller().documents().size());
    {
        ExpectedMessage missing(kMissingFileMessage, QStringLiteral("joseki_dictionary.sgf"));
        ChooseMenuItem(kJosekiDictionaryItem);
        EXPECT_TRUE(missing.Wait());
    }
    EXPECT_EQ(int(controller().documents().size()), documents);
    // The library is still there.
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    EXPECT_NE(DocumentOfType(controller(), kTabLibrary), nullptr);
}

// A shipped data file damaged after the installation, opened through its menu item, and
// the checksum list beside it whole or not.
constexpr char kChecksumList[] = "shipped_data.sha256";

struct DamagedFile {
    const char* name;
    const char* file;
    int menuItem;
    int tabType;  // of the window the item opens when the file is whole
    // kHuge: 1 GiB (sparse), far larger than any shipped file.
    enum Damage { kNone, kCutInHalf, kRandomBytes, kByteFlipped, kPipe, kHuge } damage;
    enum ListDamage {
        kListWhole,
        kListMissing,
        kListEmpty,
        kListRandomBytes,
        kListWithoutTheLine,
        kListWithAnotherFilesChecksum,  // the file's line with the checksum of another line
        kListPipe,
        // The file's line malformed: its checksum a digit short, a digit that is no hex
        // digit, or one character between checksum and name that is neither ' ' nor '*'.
        kListLineChecksumShort,
        kListLineChecksumNotHex,
        kListLineSeparator,
        // Far larger than any list the build writes: 64 MiB of well-formed lines for other
        // files, then the list's own lines; 1 GiB of NUL bytes (sparse).
        kListJunkLinesThenTheLines,
        kListNulBytes,
    } list = kListWhole;
};

void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The list's lines, each with its line break.
std::vector<std::string> ListLines(const std::string& list) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('\n', start);
        end = end == std::string::npos ? list.size() : end + 1;
        lines.push_back(list.substr(start, end - start));
        start = end;
    }
    return lines;
}

bool IsLineOf(const std::string& line, const std::string& file) {
    return line.find("  " + file + "\n") != std::string::npos;
}

// A file of the given size made at once: a hole, read as NUL bytes.
void MakeSparse(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    EXPECT_EQ(::ftruncate(fd, size), 0) << path;
    ::close(fd);
}

constexpr off_t kOneGiB = off_t(1) << 30;

// Well-formed checksum lines for files the build does not list, about the given size.
void WriteJunkLines(std::ostream& out, size_t size) {
    std::string block;
    for (int i = 0; block.size() < (size_t(1) << 20); ++i) {
        char line[128];
        std::snprintf(line, sizeof(line), "%064x  junk-%07d.sgf\n", i * 2654435761u, i);
        block += line;
    }
    for (size_t written = 0; written < size; written += block.size()) out << block;
}

// Pipes in place of files, opened for writing and closed at once when a menu item has not
// come back after a while: a window that waits on a pipe for a writer is set free (and the
// test told so) instead of hanging until the watchdog ends the process.
class PipeRelease {
public:
    explicit PipeRelease(std::vector<std::string> pipes) : m_pipes(std::move(pipes)) {
        if (m_pipes.empty()) return;
        m_thread = std::thread([this] {
            for (int waited = 0; waited < 15000 && !m_done; waited += 10) usleep(10000);
            while (!m_done) {
                for (const std::string& pipe : m_pipes) {
                    // Opens only while a reader has the pipe open.
                    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd < 0) continue;
                    ::close(fd);
                    m_released = true;
                }
                usleep(10000);
            }
        });
    }
    ~PipeRelease() { Done(); }
    // The item came back.
    void Done() {
        m_done = true;
        if (m_thread.joinable()) m_thread.join();
    }
    bool Released() const { return m_released; }

private:
    std::vector<std::string> m_pipes;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

// Oversized files in place of shipped ones, cut to nothing once the window has read more of
// one than the check may read of any list or file, or when a menu item has not come back
// after a while: a window held by reading them is set free (and the test told so).
class OversizeRelease {
public:
    explicit OversizeRelease(const std::vector<std::string>& files) {
        for (const std::string& file : files) {
            struct stat info {};
            if (::stat(file.c_str(), &info) == 0) m_files.push_back({file, info.st_dev, info.st_ino});
        }
        if (m_files.empty()) return;
        m_thread = std::thread([this] {
            for (int waited = 0; !m_done; waited += 5) {
                if (waited >= 15000 || ReadPastTheMark()) {
                    for (const File& file : m_files) ::truncate(file.path.c_str(), 0);
                    m_released = true;
                    return;
                }
                usleep(5000);
            }
        });
    }
    ~OversizeRelease() { Done(); }
    void Done() {
        m_done = true;
        if (m_thread.joinable()) m_thread.join();
    }
    bool Released() const { return m_released; }

private:
    // Past the most the check may read: the largest list or listed file it hashes.
    static constexpr long long kMark = 16LL << 20;

    struct File {
        std::string path;
        dev_t device;
        ino_t inode;
    };

    // Whether this process has one of the files open at a position past the mark.
    bool ReadPastTheMark() const {
        bool past = false;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
            struct stat info {};
            if (::stat(entry.path().c_str(), &info) != 0) continue;
            if (std::none_of(m_files.begin(), m_files.end(),
                             [&](const File& f) { return f.device == info.st_dev && f.inode == info.st_ino; }))
                continue;
            std::ifstream fdinfo("/proc/self/fdinfo/" + entry.path().filename().string());
            std::string key;
            long long position = 0;
            while (fdinfo >> key && key != "pos:") {
            }
            if (fdinfo >> position && position > kMark) past = true;
        }
        return past;
    }

    std::vector<File> m_files;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

class DamagedInstallTest : public OwnInstallTest, public testing::WithParamInterface<DamagedFile> {
protected:
    void SetUp() override {
        const DamagedFile& c = GetParam();
        std::set<std::string> left;
        if (c.damage != DamagedFile::kNone) left.insert(c.file);
        if (c.list != DamagedFile::kListWhole) left.insert(kChecksumList);
        LinkResourcesBut(left);
        std::mt19937 random(83);
        if (c.damage == DamagedFile::kPipe) {
            m_pipes.push_back(Folder() + "/" + c.file);
        } else if (c.damage == DamagedFile::kHuge) {
            m_oversized.push_back(Folder() + "/" + c.file);
            MakeSparse(m_oversized.back(), kOneGiB);
        } else if (c.damage != DamagedFile::kNone) {
            std::string bytes = ReadBytes(BuiltResources() + "/" + c.file);
            ASSERT_GT(bytes.size(), 1000u) << c.file;
            switch (c.damage) {
                case DamagedFile::kNone:
                case DamagedFile::kPipe:
                case DamagedFile::kHuge: break;
                case DamagedFile::kCutInHalf: bytes.resize(bytes.size() / 2); break;
                case DamagedFile::kRandomBytes:
                    bytes.assign(24 * 1024, 0);
                    for (char& byte : bytes) byte = char(random() & 0xff);
                    break;
                case DamagedFile::kByteFlipped: bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]); break;
            }
            std::ofstream(Folder() + "/" + c.file, std::ios::binary) << bytes;
        }
        const std::string list = ReadBytes(BuiltResources() + "/" + kChecksumList);
        const std::vector<std::string> lines = ListLines(list);
        ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return IsLineOf(l, c.file); }))
            << "the build's list names " << c.file << ":\n" << list;
        std::string written;
        // The file's line made over by the function, the others as they are.
        auto withLine = [&](const std::function<std::string(const std::string&)>& makeOver) {
            for (const std::string& line : lines) written += IsLineOf(line, c.file) ? makeOver(line) : line;
        };
        switch (c.list) {
            case DamagedFile::kListWhole:
            case DamagedFile::kListMissing: break;
            case DamagedFile::kListEmpty: break;
            case DamagedFile::kListPipe: m_pipes.push_back(Folder() + "/" + kChecksumList); break;
            case DamagedFile::kListJunkLinesThenTheLines: {
                std::ofstream out(Folder() + "/" + kChecksumList, std::ios::binary);
                WriteJunkLines(out, size_t(64) << 20);
                out << list;
                ASSERT_TRUE(out.good());
                m_oversized.push_back(Folder() + "/" + kChecksumList);
                break;
            }
            case DamagedFile::kListNulBytes:
                m_oversized.push_back(Folder() + "/" + kChecksumList);
                MakeSparse(m_oversized.back(), kOneGiB);
                break;
            case DamagedFile::kListLineChecksumShort:
                withLine([](const std::string& line) { return line.substr(1); });
                break;
            case DamagedFile::kListLineChecksumNotHex:
                withLine([](const std::string& line) { return "g" + line.substr(1); });
                break;
            case DamagedFile::kListLineSeparator:
                withLine([](const std::string& line) { return line.substr(0, 65) + "x" + line.substr(66); });
                break;
            case DamagedFile::kListRandomBytes:
                written.assign(list.size(), 0);
                for (char& byte : written) byte = char(random() & 0xff);
                break;
            case DamagedFile::kListWithoutTheLine:
                for (const std::string& line : lines)
                    if (!IsLineOf(line, c.file)) written += line;
                break;
            case DamagedFile::kListWithAnotherFilesChecksum: {
                auto other = std::find_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return !IsLineOf(l, c.file); });
                ASSERT_NE(other, lines.end());
                for (const std::string& line : lines)
                    written += IsLineOf(line, c.file) ? other->substr(0, 64) + line.substr(64) : line;
                break;
            }
        }
        if (c.list != DamagedFile::kListWhole && c.list != DamagedFile::kListMissing &&
            c.list != DamagedFile::kListPipe && c.list != DamagedFile::kListJunkLinesThenTheLines &&
            c.list != DamagedFile::kListNulBytes) {
            std::ofstream(Folder() + "/" + kChecksumList, std::ios::binary) << written;
        }
        for (const std::string& pipe : m_pipes) ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
        Start();
    }
    // Chooses the item as the user does; a window that waits on a pipe or reads on in an
    // oversized file fails the test.
    void Choose(int item) {
        PipeRelease release(m_pipes);
        OversizeRelease cut(m_oversized);
        ChooseMenuItem(item);
        release.Done();
        cut.Done();
        EXPECT_FALSE(release.Released()) << "the window waited on a pipe for a writer";
        EXPECT_FALSE(cut.Released()) << "the window read on in a file far larger than any shipped one";
    }

    std::vector<std::string> m_pipes;
    std::vector<std::string> m_oversized;  // far larger than any list or file shipped
};

// A file whose checksum is there and wrong, that is no regular file, or that is far larger
// than any shipped one, is told damaged; one without a checksum to be checked by (the list
// missing, damaged, no regular file, far larger than any the build writes, or without a
// well-formed line for it) is told so, with the list named; either way it is not opened,
// and nothing waits on a pipe or reads through an oversized file. Only a whole file with
// its checksum opens, without a word.
TEST_P(DamagedInstallTest, DamagedOrUncheckableFileIsToldByNameAndNotOpened) {
    const DamagedFile& c = GetParam();
    const int documents = int(controller().documents().size());
    if (c.damage == DamagedFile::kNone && c.list == DamagedFile::kListWhole) {
        ASSERT_TRUE(ChooseMenuItem(c.menuItem));
        TakeExpectedAlerts({});
        KovaldiDocument* opened = DocumentOfType(controller(), c.tabType);
        ASSERT_NE(opened, nullptr);
        // The problems are many games; the dictionary is one tree.
        EXPECT_GT(opened->tab()->Games().Count(), c.tabType == kTabProblems ? 1 : 0);
        return;
    }
    // The checksum list names the file with a checksum: the file is not the one installed.
    // Otherwise the file cannot be checked, and the message names the list too.
    const bool checkable = c.list == DamagedFile::kListWhole || c.list == DamagedFile::kListWithAnotherFilesChecksum;
    {
        ExpectedMessage told(checkable ? kDamagedFileMessage : kUncheckedFileMessage, QString::fromUtf8(c.file));
        Choose(c.menuItem);
        EXPECT_TRUE(told.Wait());
        if (!checkable) EXPECT_TRUE(told.Text().contains(QString::fromUtf8(kChecksumList))) << told.Text().toStdString();
    }
    EXPECT_EQ(int(controller().documents().size()), documents) << "the file was opened";
    if (c.list != DamagedFile::kListMissing) return;
    // The library pair is not in the list (users may put a library of their own in its
    // place): it opens all the same, without a word.
    ASSERT_TRUE(ChooseMenuItem(kProLibraryItem));
    TakeExpectedAlerts({});
    EXPECT_NE(DocumentOfType(controller(), kTabLibrary), nullptr);
}

constexpr int kProblemsItem = 4530;

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, DamagedInstallTest,
    testing::Values(
        DamagedFile{"ProblemsIntact", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kNone},
        DamagedFile{"ProblemsCutInHalf", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kCutInHalf},
        DamagedFile{"ProblemsRandomBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kRandomBytes},
        DamagedFile{"JosekiIntact", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames, DamagedFile::kNone},
        DamagedFile{"JosekiCutInHalf", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf},
        DamagedFile{"JosekiByteFlipped", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kByteFlipped},
        DamagedFile{"ProblemsCutInHalfListMissing", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListMissing},
        DamagedFile{"ProblemsCutInHalfListEmpty", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListEmpty},
        DamagedFile{"ProblemsCutInHalfListRandomBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListRandomBytes},
        DamagedFile{"ProblemsCutInHalfListWithoutTheLine", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kCutInHalf, DamagedFile::kListWithoutTheLine},
        DamagedFile{"ProblemsIntactListMissing", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListMissing},
        DamagedFile{"ProblemsIntactListWithAnotherFilesChecksum", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListWithAnotherFilesChecksum},
        DamagedFile{"JosekiCutInHalfListMissing", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListMissing},
        DamagedFile{"JosekiCutInHalfListEmpty", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListEmpty},
        DamagedFile{"JosekiByteFlippedListRandomBytes", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kByteFlipped, DamagedFile::kListRandomBytes},
        DamagedFile{"JosekiCutInHalfListWithoutTheLine", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kCutInHalf, DamagedFile::kListWithoutTheLine},
        DamagedFile{"ProblemsPipe", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kPipe},
        DamagedFile{"JosekiPipe", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames, DamagedFile::kPipe},
        DamagedFile{"ProblemsIntactListPipe", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kNone,
                    DamagedFile::kListPipe},
        DamagedFile{"ProblemsIntactListLineChecksumShort", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListLineChecksumShort},
        DamagedFile{"JosekiIntactListLineChecksumNotHex", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kNone, DamagedFile::kListLineChecksumNotHex},
        DamagedFile{"ProblemsIntactListLineSeparator", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListLineSeparator},
        DamagedFile{"ProblemsHuge", "problems.index.prb", kProblemsItem, kTabProblems, DamagedFile::kHuge},
        DamagedFile{"JosekiHuge", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames, DamagedFile::kHuge},
        DamagedFile{"ProblemsIntactListJunkLinesThenTheLines", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListJunkLinesThenTheLines},
        DamagedFile{"ProblemsIntactListNulBytes", "problems.index.prb", kProblemsItem, kTabProblems,
                    DamagedFile::kNone, DamagedFile::kListNulBytes},
        DamagedFile{"JosekiIntactListNulBytes", "joseki_dictionary.sgf", kJosekiDictionaryItem, kTabGames,
                    DamagedFile::kNone, DamagedFile::kListNulBytes}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace
