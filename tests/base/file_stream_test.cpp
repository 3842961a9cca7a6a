/*
 * Checks how FileStream reads and writes files and in-memory text, then the defaults of
 * RecordStream and the start and stop of the file module. Tests that need their own files work in
 * a TempFolder: WriteFile prepares the input, the stream runs, and ReadFile and Names show the
 * resulting bytes and any leftover temporary file. A save in kModeWrite reaches its target only
 * through a successful Close(), so the save tests look at the target after the stream is closed or
 * gone. Some tests fork or change process-wide state, such as the current folder, a resource limit
 * or the switch for unnamed files, and set that state back afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/file_stream.h"
#include "core/base/progress_dialog.h"
#include "core/base/record_stream.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh folder for one test and deletes it with all its contents when the test leaves
// scope, also after a failed ASSERT, which returns early from the test body.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kvstream-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer with
        // its own terminating zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        path_ = mkdtemp(buf.data());
    }
    ~TempFolder() {
        // A test may have taken away the write permission of the folder; without giving it back,
        // an ordinary user could not delete the entries inside.
        chmod(path_.c_str(), 0700);
        // The overload with an error code reports a failed removal here instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // Names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        // A directory iterator has no fixed order; sorting lets the tests compare against a plain
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Replaces what the file held before. The stream is closed on return, so the bytes are in the file
// before a test opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Takes characters until the first -1. A byte 0xFF comes as 255 and does not end the loop, but a
// pushed-back -1 would.
std::string ReadAll(FileStream& s) {
    std::string got;
    for (int c = s.GetChar(); c != -1; c = s.GetChar()) got.push_back(char(c));
    return got;
}

// Stands in for the dialog and keeps what the stream reports. The length of values at the time of
// a question tells after which refill it was asked, which works because a refill reports its
// percentage before it asks.
class RecordingProgress : public ProgressDialog {
public:
    void SetFilePercent(int percent) override { values.push_back(percent); }
    bool IsCancelled() override {
        askedAfter.push_back(int(values.size()));
        return cancelAnswer;
    }
    std::vector<int> values;
    std::vector<int> askedAfter;  // blocks read when the cancel question came
    bool cancelAnswer = false;
};

}  // namespace

// The header needs "Data", three digits and a blank at byte 7, and the digits count too: 007, 129
// and 558 are skipped while 006 is delivered as content. The first CR or LF ends the header, so
// after CR LF the LF is the first character read. Without a line end the whole file is header and
// nothing is left to read.
TEST(FileStreamRead, DataHeaderLineIsSkippedOnlyWhenItMatches) {
    struct Row { const char* name; std::string content; std::string expected; };
    const Row rows[] = {
        {"version 7, LF", "Data007 header\nbody", "body"},
        {"version 9, CR", "Data129 x\rbody", "body"},
        {"version 8, CR LF keeps the LF", "Data558 x\r\nbody", "\nbody"},
        {"header without a line end", "Data007 rest", ""},
        {"version 6", "Data006 x\nbody", "Data006 x\nbody"},
        {"one digit only", "Data7 xx\nbody", "Data7 xx\nbody"},
        {"no blank at byte 7", "Data0078\nbody", "Data0078\nbody"},
        {"shorter than 8 bytes", "Data00", "Data00"},
        {"lower case", "data007 x\nbody", "data007 x\nbody"},
    };
    TempFolder dir;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteFile(dir.File("f"), r.content);
        FileStream s(String8(dir.File("f").c_str()), FileStream::kModeRead);
        ASSERT_TRUE(s.IsOpen());
        EXPECT_EQ(ReadAll(s), r.expected);
    }
}

// Reading takes regular files only: a pipe without a writer, an endless device or a
// folder does not open, and nothing waits (a blocked open would hang this test).
TEST(FileStreamRead, OnlyRegularFilesOpenAndNothingWaits) {
    TempFolder dir;
    const std::string fifo = dir.File("pipe.sgf");
    // Nobody ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    WriteFile(dir.File("game.sgf"), "(;GN[x])");
    struct Row {
        std::string path;
        FileStream::PathKind kind;
        bool opens;
    };
    const Row rows[] = {
        {fifo, FileStream::PathKind::kOther, false},
        {"/dev/zero", FileStream::PathKind::kOther, false},
        {dir.Path(), FileStream::PathKind::kFolder, false},
        {dir.File("missing.sgf"), FileStream::PathKind::kMissing, false},
        {dir.File("game.sgf"), FileStream::PathKind::kRegular, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(FileStream::KindOfPath(r.path.c_str()), r.kind);
        FileStream s(String8(r.path.c_str()), FileStream::kModeRead);
        EXPECT_EQ(s.IsOpen(), r.opens);
    }
    // The file has 8 bytes, above the limit of 4 given here. The same file counted as regular in
    // the loop, where no limit was passed.
    EXPECT_EQ(FileStream::KindOfPath(dir.File("game.sgf").c_str(), 4), FileStream::PathKind::kTooLarge);
    EXPECT_EQ(FileStream::OpenRegularFile(dir.File("game.sgf").c_str(), 4), nullptr) << "above the size limit";
}

// Header skipping belongs to files: the same first line that a file stream would drop is delivered
// from a text source.
TEST(FileStreamRead, InMemoryTextKeepsItsHeaderAndHighBytes) {
    const char text[] = "Data007 x\n\x80\xff";
    FileStream s(text);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.readOnly);
    std::string got = ReadAll(s);
    EXPECT_EQ(got, std::string(text));
    // Where char is signed, 0xFF widened without care becomes -1 and would look like the end of
    // the text. GetChar must therefore give 128 and 255, and -1 only at the real end, however
    // often it is asked.
    FileStream t("\x80\xff");
    EXPECT_EQ(t.GetChar(), 128);
    EXPECT_EQ(t.GetChar(), 255);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.GetChar(), -1);
}

// A refill that comes back short also marks the end, so 100 bytes need one read. A full block
// cannot tell whether more follows: 32768 bytes need a second read that finds nothing, and 65536
// need a third. The count is size / 32768 + 1, which gives 1 for the empty file too.
TEST(FileStreamRead, BlocksAreCountedAtTheBufferBoundary) {
    struct Row { int size; int blocksAtEnd; };
    TempFolder dir;
    for (Row r : {Row{0, 1}, Row{100, 1}, Row{32768, 2}, Row{32769, 2}, Row{65536, 3}}) {
        SCOPED_TRACE(r.size);
        std::string content(size_t(r.size), 'a');
        // A changing pattern, since with equal characters a block delivered twice or out of place
        // could go unnoticed.
        for (size_t i = 0; i < content.size(); ++i) content[i] = char('a' + i % 26);
        WriteFile(dir.File("f"), content);
        FileStream s(String8(dir.File("f").c_str()), FileStream::kModeRead);
        EXPECT_EQ(ReadAll(s), content);
        EXPECT_EQ(s.blocksRead, r.blocksAtEnd);
        EXPECT_EQ(s.GetChar(), -1);  // no further read once the end was seen
        EXPECT_EQ(s.blocksRead, r.blocksAtEnd);
    }
}

TEST(FileStreamRead, ProgressAfterEveryBlockAndCancelQuestionEvery16th) {
    TempFolder dir;
    // 48 full blocks and 5 bytes make 49 refills, the last one short, so no empty read follows at
    // the end.
    WriteFile(dir.File("big"), std::string(size_t(FileStream::kBufferSize) * 48 + 5, 'x'));
    RecordingProgress progress;
    progress.cancelAnswer = true;
    FileStream s(String8(dir.File("big").c_str()), FileStream::kModeRead);
    s.SetProgress(&progress);
    EXPECT_EQ(s.expectedBlocks, 49);
    int count = 0;
    while (s.GetChar() != -1) ++count;
    EXPECT_EQ(count, FileStream::kBufferSize * 48 + 5);  // a cancel request does not stop delivery
    ASSERT_EQ(progress.values.size(), 49u);  // the 49th refill reads the last 5 bytes
    // The share of the file read: from 2 % after the first block to 100 % at the end.
    for (size_t i = 0; i < progress.values.size(); ++i) EXPECT_EQ(progress.values[i], int((i + 1) * 100.0 / 49));
    EXPECT_EQ(progress.values.back(), 100);
    // The dialog already answered yes at block 16, yet it is asked again at 32 and 48: the stream
    // only notes the answer in cancelled, and stopping is left to the code that reads from it.
    EXPECT_EQ(progress.askedAfter, (std::vector<int>{16, 32, 48}));
    EXPECT_TRUE(s.cancelled);
}

// The refill that finds the end counts like the others. Reading 15 full blocks up to -1 takes 16
// refills and so does ask once; a reader that stops after the last byte makes only 15 and is not
// asked.
TEST(FileStreamRead, ProgressBelowSixteenBlocksNeverAsksToCancel) {
    TempFolder dir;
    WriteFile(dir.File("f"), std::string(size_t(FileStream::kBufferSize) * 15, 'x'));
    RecordingProgress progress;
    progress.cancelAnswer = true;
    FileStream s(String8(dir.File("f").c_str()), FileStream::kModeRead);
    s.SetProgress(&progress);
    ReadAll(s);
    EXPECT_EQ(progress.values.size(), 16u);  // the 16th refill reads nothing
    EXPECT_EQ(progress.values.back(), 100);
    EXPECT_EQ(progress.askedAfter, std::vector<int>{16});
    FileStream t(String8(dir.File("f").c_str()), FileStream::kModeRead);
    RecordingProgress quiet;
    t.SetProgress(&quiet);
    // Takes exactly the bytes of the file and never asks for the character after them, which would
    // start the 16th refill.
    for (int i = 0; i < FileStream::kBufferSize * 15; ++i) t.GetChar();
    EXPECT_TRUE(quiet.askedAfter.empty());
    EXPECT_FALSE(t.cancelled);
}

// A reader that goes back (a probe of the first line restored past a block, a game read
// again at its offset) reads blocks a second time: the bar stays at 100 % at most and
// still ends there.
TEST(FileStreamRead, ProgressStaysAtAHundredAfterASeekBack) {
    TempFolder dir;
    // Three full blocks and a short one, so a pass over the file takes 4 refills and leaves the
    // first block behind in the buffer.
    const int size = FileStream::kBufferSize * 3 + 10;
    WriteFile(dir.File("f"), std::string(size_t(size), 'x'));
    struct Way {
        const char* name;
        std::function<void(FileStream&, const FileStream::ReadMark&)> back;
    };
    const Way ways[] = {
        {"seek to the start", [](FileStream& s, const FileStream::ReadMark&) { s.Seek(0); }},
        {"restore a mark of the first block", [](FileStream& s, const FileStream::ReadMark& m) { s.Restore(m); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        RecordingProgress progress;
        FileStream s(String8(dir.File("f").c_str()), FileStream::kModeRead);
        s.SetProgress(&progress);
        s.GetChar();
        // The mark lies after the first character. Restoring it repeats size - 1 characters and
        // seeking to 0 repeats all of them, hence the lower bound of size * 2 - 1 below.
        const FileStream::ReadMark mark = s.Mark();
        int count = 1;
        while (s.GetChar() != -1) ++count;
        ASSERT_EQ(count, size);
        ASSERT_EQ(progress.values.back(), 100);
        way.back(s, mark);
        while (s.GetChar() != -1) ++count;
        EXPECT_GE(count, size * 2 - 1) << "the file was not read again";
        // The first pass alone reports 4 values; more than 5 shows that the second pass reported
        // its refills as well.
        EXPECT_GT(progress.values.size(), 5u);
        for (int value : progress.values) EXPECT_LE(value, 100);
        EXPECT_EQ(progress.values.back(), 100);
    }
}

// Only LF ends a line, and it is dropped while a CR before it stays. A last line without LF still
// returns true, and the call after it returns false and empties the string.
TEST(FileStreamRead, ReadLineKeepsCarriageReturns) {
    FileStream s("xy\r\nz");
    String8 line;
    EXPECT_TRUE(s.ReadLine(line));
    EXPECT_STREQ(line.Text(), "xy\r");
    EXPECT_TRUE(s.ReadLine(line));
    EXPECT_STREQ(line.Text(), "z");
    EXPECT_FALSE(s.ReadLine(line));
    EXPECT_TRUE(line.IsEmpty());

    FileStream t("a\n\nb\n");
    std::vector<std::string> lines;
    while (t.ReadLine(line)) lines.push_back(line.Text());
    // An empty line returns true like any other, so callers must stop on the result and not on
    // empty text. The LF at the very end opens no further line.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b"}));

    FileStream u("abc\ndef");
    u.ReadLine(line);
    // ReadRest goes on where ReadLine stopped, after the LF, and replaces the string's earlier
    // content "abc".
    u.ReadRest(line);
    EXPECT_STREQ(line.Text(), "def");
}

// The two sources differ. Text moves its position back by one and gives the original character
// again, while a file hands out the character that was pushed, even one that is not in the file.
TEST(FileStreamRead, UngetCharOnTextAndOnFile) {
    FileStream text("ab");
    EXPECT_EQ(text.GetChar(), 'a');
    text.UngetChar('z');  // a text source steps back; the argument is not stored
    EXPECT_EQ(text.GetChar(), 'a');
    EXPECT_EQ(text.GetChar(), 'b');
    EXPECT_EQ(text.GetChar(), -1);
    text.UngetChar('b');  // after the end the position stays
    EXPECT_EQ(text.GetChar(), -1);

    TempFolder dir;
    WriteFile(dir.File("f"), "abc");
    FileStream file(String8(dir.File("f").c_str()), FileStream::kModeRead);
    EXPECT_EQ(file.GetChar(), 'a');
    file.UngetChar('Q');
    EXPECT_EQ(file.GetChar(), 'Q');
    file.UngetChar(0);  // pushing back 0 has no effect
    EXPECT_EQ(file.GetChar(), 'b');
    // Unlike 0, -1 is kept as a pushed-back character: one GetChar returns it and the next goes on
    // with 'c'. A -1 obtained this way does not mean that the file has ended.
    file.UngetChar(-1);
    EXPECT_EQ(file.GetChar(), -1);
    EXPECT_EQ(file.GetChar(), 'c');
    file.UngetChar('Q');
    file.Seek(1);  // drops the buffer and the pushed-back character
    EXPECT_EQ(ReadAll(file), "bc");
}

// Seeking reads the bytes at the offset, and a place inside the block already read costs
// no read of its own (short records read in file order share their block).
TEST(FileStreamRead, SeekInsideTheBlockReadReadsNothingMore) {
    TempFolder dir;
    // This line is 20 bytes long. Offsets count from the start of the file with the header
    // included, so 20 is the first byte of the body and 5 lies inside the header.
    std::string content = "Data007 header line\n";
    for (int i = 0; content.size() < 100000; ++i) content.push_back(char('a' + i % 26));
    WriteFile(dir.File("moves"), content);
    FileStream file(String8(dir.File("moves").c_str()), FileStream::kModeRead);
    struct Step {
        int offset;
        int readsAfter;  // blocks read once the byte at the offset was taken
    };
    // A refill starts at the wanted offset, not at a multiple of the block size. The first one
    // covers 20 to 32787, so 32787 is free and 32788 costs the second read, which also serves
    // 40000 and 33000. Going back to 100 leaves that block. The block read at 99999 holds one
    // byte, so 99990 needs another read although it is close by.
    const Step steps[] = {{20, 1},    {500, 1}, {300, 1},   {32787, 1}, {32788, 2}, {40000, 2},
                          {33000, 2}, {100, 3}, {99999, 4}, {99990, 5}, {5, 6}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.offset);
        file.Seek(step.offset);
        EXPECT_EQ(file.GetChar(), static_cast<unsigned char>(content[size_t(step.offset)]));
        EXPECT_EQ(file.blocksRead, step.readsAfter);
    }
    file.Seek(99999);
    EXPECT_EQ(file.GetChar(), static_cast<unsigned char>(content[99999]));
    // Runs into the end on purpose: the following Seek must clear that state, or the stream would
    // go on returning -1.
    EXPECT_EQ(file.GetChar(), -1);
    file.Seek(99998);
    EXPECT_EQ(file.GetChar(), static_cast<unsigned char>(content[99998]));
}

TEST(FileStreamWrite, BufferFlushesExactlyWhenFull) {
    TempFolder dir;
    std::string target = dir.File("out");
    {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        ASSERT_TRUE(s.IsOpen());
        // One character short of a full buffer, the last moment at which nothing has been written
        // out yet.
        for (int i = 0; i < FileStream::kBufferSize - 1; ++i) s.PutChar('a' + i % 26);
        EXPECT_EQ(s.bytesWritten, 0);
        s.PutChar('!');
        EXPECT_EQ(s.bytesWritten, FileStream::kBufferSize);
        s.PutText("tail");
        // bytesWritten counts what has left the buffer, not what was put: the 4 characters of
        // "tail" are still waiting and go out with Close().
        EXPECT_EQ(s.bytesWritten, FileStream::kBufferSize);
        EXPECT_FALSE(fs::exists(target));  // nothing replaces the target before the close
        EXPECT_TRUE(s.Close());
    }
    std::string content = ReadFile(target);
    EXPECT_EQ(content.size(), size_t(FileStream::kBufferSize) + 4);
    EXPECT_EQ(content.substr(content.size() - 5), "!tail");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out"});
}

// The header line must precede the buffered body in the file, or a later read would not recognise
// it at byte 0. Reading the file back confirms this, as only "body" is delivered.
TEST(FileStreamWrite, WriteLineGoesFirstThenTheBuffer) {
    TempFolder dir;
    std::string target = dir.File("out");
    {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        s.WriteLine("Data007 header");
        s.PutText("body");
        EXPECT_TRUE(s.Close());
    }
    EXPECT_EQ(ReadFile(target), "Data007 header\nbody");
    FileStream back(String8(target.c_str()), FileStream::kModeRead);
    EXPECT_EQ(ReadAll(back), "body");

    FileStream mem(FileStream::kTextOutput);
    mem.WriteLine("first");
    mem.PutText("second");
    mem.Close();
    EXPECT_STREQ(mem.outputText.Text(), "first\nsecond");
}

TEST(FileStreamWrite, InMemoryOutputAndAFileNamedSTRING) {
    FileStream mem(FileStream::kTextOutput);
    EXPECT_TRUE(mem.IsOpen());
    EXPECT_EQ(mem.file, nullptr);
    // Ten characters more than the buffer holds, so the text output has to survive a flush in the
    // middle and not only the one at the end.
    std::string big(size_t(FileStream::kBufferSize) + 10, 'q');
    mem.PutText(big.c_str());
    EXPECT_TRUE(mem.Close());
    EXPECT_EQ(std::string(mem.outputText.Text()), big);
    EXPECT_TRUE(mem.Close());  // closing twice changes nothing
    EXPECT_EQ(mem.outputText.Length(), int(big.size()));

    // The name "STRING" is an ordinary file name.
    TempFolder dir;
    fs::path old = fs::current_path();
    // The stream gets a bare name, which resolves against the current folder. EXPECT is used up to
    // the restore below because a failed ASSERT would return and leave later tests in a deleted
    // folder.
    fs::current_path(dir.Path());
    {
        FileStream s(String8("STRING"), FileStream::kModeWrite);
        EXPECT_NE(s.file, nullptr);
        EXPECT_FALSE(s.toText);
        s.PutText("on disk");
        EXPECT_TRUE(s.Close());
        EXPECT_TRUE(s.outputText.IsEmpty());
    }
    fs::current_path(old);
    EXPECT_EQ(ReadFile(dir.File("STRING")), "on disk");
}

TEST(FileStreamWrite, AppendModeAddsToTheEnd) {
    TempFolder dir;
    std::string target = dir.File("log");
    WriteFile(target, "one\n");
    // Each round opens the file again, so the second one must keep the output of the first. Both
    // values of the binary flag have to give the same bytes.
    for (bool binary : {true, false}) {
        FileStream s(String8(target.c_str()), FileStream::kModeAppend, binary);
        ASSERT_TRUE(s.IsOpen());
        s.PutText("more\n");
        EXPECT_TRUE(s.Close());
    }
    EXPECT_EQ(ReadFile(target), "one\nmore\nmore\n");
}

TEST(FileStreamWrite, SaveKeepsPermissionsAndWritesThroughALink) {
    TempFolder dir;
    std::string target = dir.File("game.sgf");
    WriteFile(target, "old");
    // Sets a mode that a newly created file would not normally get, so a replacement file that
    // failed to take over the old permissions would show.
    chmod(target.c_str(), 0640);
    fs::create_symlink(target, dir.File("link.sgf"));
    {
        FileStream s(String8(dir.File("link.sgf").c_str()), FileStream::kModeWrite);
        ASSERT_TRUE(s.IsOpen());
        // The stream keeps the name it was given, though the bytes go to the file behind the link.
        // Replacing the link itself would leave game.sgf with its old content.
        EXPECT_STREQ(s.path.Text(), dir.File("link.sgf").c_str());
        s.PutText("new");
        EXPECT_TRUE(s.Close());
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("link.sgf")));
    EXPECT_EQ(ReadFile(target), "new");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"game.sgf", "link.sgf"}));
}

TEST(FileStreamWrite, AbandonedSaveLeavesTheOldFile) {
    TempFolder dir;
    std::string target = dir.File("game.sgf");
    WriteFile(target, "old content");
    {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        s.PutText("half");
        // Code that fills the stream can set this flag to give up a save. Close() then returns
        // false and drops the output instead of moving it into place.
        s.writeFailed = true;  // a writer caught a failure
        EXPECT_FALSE(s.Close());
    }
    {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        s.PutText("half");
        // CloseHandle() is the other way to give up: it ends the save without putting the output
        // in place and marks the stream as failed.
        s.CloseHandle();
        EXPECT_TRUE(s.writeFailed);
    }
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.sgf"});
}

// A writer that stops without Close() (an exception on its way out) must not put its
// partial output in place of the old file.
TEST(FileStreamWrite, SaveWithoutCloseKeepsTheOldFile) {
    TempFolder dir;
    std::string target = dir.File("game.sgf");
    WriteFile(target, "old content");
    try {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        ASSERT_TRUE(s.IsOpen());
        // Three full buffers, so part of the output has already left memory when the exception
        // comes.
        for (int i = 0; i < 3 * FileStream::kBufferSize; ++i) s.PutChar('x');
        // Unwinding destroys the stream before the handler runs, so its destructor is what has to
        // discard the partial output.
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.sgf"});
}

// Forks a save of target that writes a few megabytes and is then killed.
static void KillSaveHalfWay(const std::string& target) {
    pid_t pid = fork();
    if (pid == 0) {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        // 4 << 20 is 4194304 characters or 128 full buffers, so the temporary file has real
        // content when the process dies.
        for (int i = 0; i < 4 << 20; ++i) s.PutChar('k');
        // SIGKILL cannot be caught: neither Close() nor a destructor runs, and cleaning up is left
        // to the kernel or to a later save.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Fails if the child ended by itself and never simulated the crash. ASSERT returns only from
    // this helper, so the calling test continues.
    ASSERT_TRUE(WIFSIGNALED(status));
}

// One way of holding the temporary file. An unnamed file vanishes with the last descriptor of its
// process, while a named one stays in the folder until another save removes it.
struct KilledSaveCase {
    const char* name;
    bool unnamedFiles;
    bool leavesNothing;  // even before the next save
};

const KilledSaveCase kKilledSaves[] = {
    {"unnamed temporary file", true, true},
    {"named temporary file, removed by the next save", false, false},
};

TEST(FileStreamWrite, KilledSavesDoNotPileUp) {
    for (const auto& c : kKilledSaves) {
        SCOPED_TRACE(c.name);
        // Set before the forks, as the children inherit the value and a change made in a child
        // would not come back.
        FileStream::AllowUnnamedTemporaryFiles(c.unnamedFiles);
        TempFolder dir;
        std::string target = dir.File("game.sgf");
        WriteFile(target, "old content");
        for (int round = 0; round < 3; ++round) KillSaveHalfWay(target);
        EXPECT_EQ(ReadFile(target), "old content");
        // Checked only for unnamed files; a named leftover may still be there until the save below
        // clears it.
        if (c.leavesNothing) EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.sgf"});
        {
            FileStream s(String8(target.c_str()), FileStream::kModeWrite);
            s.PutText("new content");
            EXPECT_TRUE(s.Close());
        }
        EXPECT_EQ(ReadFile(target), "new content");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.sgf"});
    }
    // The switch is static and the last case left it off, so it is turned on again for the tests
    // that follow.
    FileStream::AllowUnnamedTemporaryFiles(true);
}

// Only temporary files of this target's own pattern whose writer has ended are removed.
TEST(FileStreamWrite, StaleTemporaryFilesOfOtherSavesStay) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    // Collects the ended child. Until then it would remain as a zombie and its process id would
    // still count as existing.
    waitpid(gone, nullptr, 0);
    std::string dead = std::to_string(gone);
    // The test's own process id plays the writer that is still running.
    std::string alive = std::to_string(getpid());
    TempFolder dir;
    std::string target = dir.File("game.sgf");
    const std::vector<std::string> kept = {
        "game.sgf.tmp-" + alive + "-abcdefgh",   // a save running now
        "other.sgf.tmp-" + dead + "-abcdefgh",   // another target's
        "game.sgf.tmp-" + dead + "-notes.txt",   // not of the pattern
        "game.sgf.tmp-" + dead,
        "game.sgf.tmp-x" + dead + "-abcdefgh",
    };
    for (const auto& name : kept) WriteFile(dir.File(name.c_str()), "keep");
    // The one name that meets all conditions: this target, the id of an ended process and a suffix
    // of eight letters or digits. Compare "notes.txt" above, which has nine characters and a dot.
    WriteFile(dir.File(("game.sgf.tmp-" + dead + "-0v1u2t3s").c_str()), "stale");
    FileStream s(String8(target.c_str()), FileStream::kModeWrite);
    s.PutText("saved");
    EXPECT_TRUE(s.Close());
    std::vector<std::string> expected = kept;
    expected.push_back("game.sgf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
}

// /dev/full opens normally but refuses all writes with "no space left". A single character stays
// in the buffer, so the error comes up only in Close(). The second stream puts one character more
// than a buffer and learns of it earlier, at the first flush.
TEST(FileStreamWrite, FullDeviceFailsAndIsReported) {
    FileStream s(String8("/dev/full"), FileStream::kModeWrite);
    ASSERT_TRUE(s.IsOpen());
    s.PutText("x");
    EXPECT_FALSE(s.Close());
    EXPECT_TRUE(s.writeFailed);

    FileStream big(String8("/dev/full"), FileStream::kModeWrite);
    for (int i = 0; i <= FileStream::kBufferSize; ++i) big.PutChar('x');
    EXPECT_TRUE(big.writeFailed);  // the first full block already failed
    EXPECT_FALSE(big.PutText("more"));
    EXPECT_FALSE(big.Close());
}

// The file-size limit makes the disk look full to this process only.
TEST(FileStreamWrite, DiskFullDuringSaveLeavesTheOldFile) {
    TempFolder dir;
    std::string target = dir.File("game.sgf");
    WriteFile(target, "old content");
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call fails instead and the stream gets to see the error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lies between one block (32768) and two (65536), so the first flush succeeds and the save
    // breaks when output already exists. Only the soft limit is lowered, which allows raising it
    // again.
    small.rlim_cur = 40000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed;
    {
        FileStream s(String8(target.c_str()), FileStream::kModeWrite);
        ASSERT_TRUE(s.IsOpen());
        for (int i = 0; i < 100000; ++i) s.PutChar('x');
        closed = s.Close();
        EXPECT_TRUE(s.writeFailed);
    }
    // The limit covers the whole process, so it is lifted before the remaining checks and later
    // tests write anything.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.sgf"});
}

// readOnly is reserved for refused permission; a missing folder only leaves the stream closed.
// Putting text into such a stream is allowed, and the loss shows in the false result of Close().
TEST(FileStreamWrite, MissingFolderIsNotReadOnly) {
    FileStream s(String8("/nonexistent-folder/x.sgf"), FileStream::kModeWrite);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_FALSE(s.readOnly);
    s.PutText("lost");
    EXPECT_FALSE(s.Close());
    FileStream r(String8("/nonexistent-folder/x.sgf"), FileStream::kModeRead);
    EXPECT_FALSE(r.IsOpen());
    FileStream empty(String8(""), FileStream::kModeWrite);
    EXPECT_FALSE(empty.IsOpen());
    EXPECT_FALSE(empty.Close());
}

// Runs body in a child process without the right to override file permissions, so
// the checks hold when the tests run as root too. The child's exit code is the count
// of failed checks.
static int RunUnprivileged(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Code 100, like 200 below for a child that did not exit normally, is not 0 and so
        // fails the caller's check.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit skips the exit handlers inherited from the test runner, and the parent's
        // TempFolder is not destroyed in the child.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(FileStreamWrite, ReadOnlyTargetAndFolderKeepTheOldFile) {
    TempFolder dir;
    // mkdtemp creates the folder for its owner only; the unprivileged child must be able to enter
    // it.
    chmod(dir.Path().c_str(), 0755);
    std::string file = dir.File("locked.sgf");
    WriteFile(file, "old content");
    chmod(file.c_str(), 0444);
    // A read-only file in a writable folder.
    if (geteuid() == 0) chown(dir.Path().c_str(), 65534, 65534);
    // Each unmet expectation adds 1, so 0 means that the stream stayed closed and reported
    // readOnly. The folder is writable here, and a new file could replace the old one; the mode
    // 0444 of the target must still be respected.
    EXPECT_EQ(RunUnprivileged([&] {
                  FileStream s(String8(file.c_str()), FileStream::kModeWrite);
                  return int(s.IsOpen()) + int(!s.readOnly);
              }),
              0);
    // A writable file in a read-only folder.
    chmod(file.c_str(), 0666);
    // Now the file itself would accept writing, and only the folder stands in the way because no
    // temporary file can be created in it.
    chmod(dir.Path().c_str(), 0555);
    EXPECT_EQ(RunUnprivileged([&] {
                  FileStream s(String8(file.c_str()), FileStream::kModeWrite);
                  return int(s.IsOpen()) + int(!s.readOnly) + int(s.Close());
              }),
              0);
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadFile(file), "old content");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"locked.sgf"});
}

// Runs the same checks on a stream from a file, from a text and for text output, so a field left
// unset by one constructor shows up. Only readIshiPress differs: it is set in the file stream
// built with true as third argument, and not in the text stream.
TEST(RecordStreamFields, DefaultsForEveryConstructor) {
    TempFolder dir;
    WriteFile(dir.File("g.sgf"), "(;)");
    RecordStream file(String8(dir.File("g.sgf").c_str()), FileStream::kModeRead, true);
    RecordStream text("(;)");
    RecordStream out(FileStream::kTextOutput);
    for (RecordStream* s : {&file, &text, &out}) {
        EXPECT_TRUE(s->IsOpen());
        EXPECT_EQ(s->formatVersion, 4);
        EXPECT_EQ(s->boardSize, 19);
        EXPECT_EQ(s->column, 0);
        EXPECT_EQ(s->encoding, 513u);
        EXPECT_TRUE(s->charset.IsEmpty());
        EXPECT_TRUE(s->application.IsEmpty());
        EXPECT_TRUE(s->unknownProperties.IsEmpty());
        EXPECT_FALSE(s->sawMarkedProperty);
        EXPECT_FALSE(s->annotateWithMove);
    }
    EXPECT_TRUE(file.readIshiPress);
    EXPECT_FALSE(text.readIshiPress);
    EXPECT_EQ(ReadAll(text), "(;)");
}

TEST(FileModule, StartAndStop) {
    EXPECT_TRUE(InitFileModule());
    ExitFileModule();
}
