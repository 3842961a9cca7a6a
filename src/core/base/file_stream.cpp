#include "core/base/file_stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/base/progress_dialog.h"

namespace fs = std::filesystem;

namespace {

constexpr int kHeaderLength = 8;

// "Data", two digits, a version digit 7 to 9 and a blank.
bool IsDataHeader(const unsigned char* b) {
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    return b[0] == 'D' && b[1] == 'a' && b[2] == 't' && b[3] == 'a' && digit(b[4]) && digit(b[5]) &&
           b[6] >= '7' && b[6] <= '9' && b[7] == ' ';
}

bool CanOpen(const char* path, const char* how) {
    std::FILE* f = std::fopen(path, how);
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::atomic<bool> gAllowUnnamed{true};
std::atomic<uint64_t> gNameCounter{0};

constexpr char kTempMark[] = ".tmp-";
constexpr int kRandomLength = 8;
constexpr char kNameDigits[] = "0123456789abcdefghijklmnopqrstuv";

std::string FolderOf(const String8& target) {
    std::string t = target.Text();
    size_t slash = t.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : t.substr(0, slash);
}

std::string NameOf(const String8& target) {
    std::string t = target.Text();
    size_t slash = t.rfind('/');
    return slash == std::string::npos ? t : t.substr(slash + 1);
}

// target + ".tmp-" + process id + "-" + eight random name characters: the process id
// lets a later save tell a temporary file whose writer is gone from one being written.
void MakeTempName(const String8& target, String8& tempPath) {
    uint64_t seed = uint64_t(fs::file_time_type::clock::now().time_since_epoch().count()) ^
                    (gNameCounter.fetch_add(1, std::memory_order_relaxed) * 0x9E3779B97F4A7C15ull);
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    tempPath = target;
    tempPath.Append(kTempMark);
    tempPath.AppendInt(int(::getpid()));
    tempPath.AppendChar('-');
    uint64_t bits = seed >> 16;
    for (int i = 0; i < kRandomLength; ++i, bits >>= 5) tempPath.AppendChar(kNameDigits[bits & 31]);
}

// The writer's process id when name is a temporary file of a save of the file called
// base (as MakeTempName builds them), else 0.
long TempFileWriter(const char* name, const std::string& base) {
    if (std::strncmp(name, base.c_str(), base.size()) != 0) return 0;
    const char* p = name + base.size();
    if (std::strncmp(p, kTempMark, sizeof kTempMark - 1) != 0) return 0;
    p += sizeof kTempMark - 1;
    long pid = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9' && digits < 10; ++p, ++digits) pid = pid * 10 + (*p - '0');
    if (digits == 0 || pid <= 0 || *p++ != '-') return 0;
    for (int i = 0; i < kRandomLength; ++i, ++p) {
        if (*p == 0 || !std::strchr(kNameDigits, *p)) return 0;
    }
    return *p == 0 ? pid : 0;
}

// Removes the temporary files that earlier saves of target left when they were killed.
// A file whose writer still runs (or cannot be asked) is left alone.
void RemoveStaleTemporaries(const String8& target) {
    std::string folder = FolderOf(target);
    std::string base = NameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = TempFileWriter(entry->d_name, base);
        if (pid == 0) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// A file next to target for a save: without a name when the filesystem allows it
// (tempPath stays empty), else a fresh named file, created exclusively so no other
// file is ever reused. Answers the descriptor or -1.
int CreateSaveFile(const String8& target, String8& tempPath) {
    tempPath.Clear();
    if (gAllowUnnamed.load(std::memory_order_relaxed)) {
        int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        MakeTempName(target, tempPath);
        int fd = ::open(tempPath.Text(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0) tempPath.Clear();
            return fd;
        }
    }
    tempPath.Clear();
    return -1;
}

// Gives the unnamed file open on fd a temporary name next to target.
bool NameUnnamedFile(int fd, const String8& target, String8& tempPath) {
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        MakeTempName(target, tempPath);
        // The first form needs a privilege; the second works for everyone where /proc is.
        if (::linkat(fd, "", AT_FDCWD, tempPath.Text(), AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST && ::linkat(AT_FDCWD, procPath, AT_FDCWD, tempPath.Text(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) break;
    }
    tempPath.Clear();
    return false;
}

void SyncFolderOf(const String8& target) {
    int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileStream::FileStream(const String8& pathArg, int modeArg, bool binaryAppend) : mode(modeArg), path(pathArg) {
    if (mode == kModeRead) {
        OpenForReading();
    } else if (mode == kModeAppend) {
        file = std::fopen(path.Text(), binaryAppend ? "a+b" : "a+");
        writeFailed = file == nullptr;
    } else {
        OpenForWriting();
    }
}

FileStream::FileStream(const char* text) : textSource(text), readOnly(true) {
    if (!textSource) textSource = "";
}

FileStream::FileStream(TextOutput) : mode(kModeWrite), toText(true) {}

FileStream::~FileStream() {
    // Without a Close() the output may be incomplete: a save never replaces its target.
    if (file && !savePath.IsEmpty()) {
        DiscardSave();
    } else {
        Close();
    }
}

void FileStream::AllowUnnamedTemporaryFiles(bool allow) { gAllowUnnamed.store(allow, std::memory_order_relaxed); }

FileStream::PathKind FileStream::KindOfPath(const char* path, int64_t mostBytes) {
    struct stat st;
    if (::stat(path, &st) != 0) return PathKind::kMissing;
    if (S_ISDIR(st.st_mode)) return PathKind::kFolder;
    if (!S_ISREG(st.st_mode)) return PathKind::kOther;
    return st.st_size > mostBytes ? PathKind::kTooLarge : PathKind::kRegular;
}

std::FILE* FileStream::OpenRegularFile(const char* path, int64_t mostBytes) {
    // Without O_NONBLOCK opening a pipe for reading waits for a writer.
    int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Checked on the open file: the path may have changed since anyone looked at it.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > mostBytes) {
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* opened = ::fdopen(fd, "rb");
    if (!opened) ::close(fd);
    return opened;
}

void FileStream::OpenForReading() {
    file = OpenRegularFile(path.Text());
    if (!file) return;
    unsigned char head[kHeaderLength];
    size_t n = std::fread(head, 1, kHeaderLength, file);
    std::rewind(file);
    if (n < size_t(kHeaderLength) || !IsDataHeader(head)) return;
    for (int c = std::fgetc(file); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(file)) {
    }
}

void FileStream::OpenForWriting() {
    if (path.IsEmpty()) {
        writeFailed = true;
        return;
    }
    std::error_code ec;
    String8 target = path;
    // Write through a symbolic link, so the link stays and its file is replaced.
    if (fs::is_symlink(fs::symlink_status(path.Text(), ec))) {
        fs::path resolved = fs::weakly_canonical(path.Text(), ec);
        if (!ec) target.AssignText(resolved.c_str());
    }
    fs::file_status st = fs::status(target.Text(), ec);
    bool exists = fs::exists(st);
    if (exists && !fs::is_regular_file(st)) {
        // A device or a pipe cannot be replaced: write to it directly.
        file = std::fopen(target.Text(), "wb");
    } else if (!exists || CanOpen(target.Text(), "rb+")) {
        RemoveStaleTemporaries(target);
        int fd = CreateSaveFile(target, tempPath);
        if (fd >= 0 && exists) ::fchmod(fd, mode_t(st.permissions()) & 07777);
        if (fd >= 0) file = ::fdopen(fd, "wb");
        if (file) {
            savePath = target;
        } else {
            if (fd >= 0) ::close(fd);
            if (!tempPath.IsEmpty()) ::unlink(tempPath.Text());
            tempPath.Clear();
        }
    }
    if (!file) {
        readOnly = CanOpen(target.Text(), "r");
        writeFailed = true;  // nothing written can arrive
    }
}

bool FileStream::WriteBytes(const char* bytes, size_t n) {
    if (writeFailed) return false;
    if (n > 0 && std::fwrite(bytes, 1, n, file) != n) writeFailed = true;
    return !writeFailed;
}

int FileStream::Flush() {
    if (file) {
        if (outCount != 0) {
            if (WriteBytes(buffer, size_t(outCount))) bytesWritten += outCount;
            outCount = 0;
        }
        int result = std::fflush(file);
        if (result != 0 && IsWriting()) writeFailed = true;
        return result;
    }
    if (toText) {
        // Grow by half again each time: growing by one block copied the whole text at
        // every flush, quadratic in the output's size.
        int needed = outputText.Length() + outCount;
        if (needed > outputText.Capacity()) outputText.Reserve(needed, needed / 2);
        outputText.AppendChars(buffer, outCount);
    } else if (outCount != 0) {
        writeFailed = true;  // nowhere to write: the bytes are lost
    }
    outCount = 0;
    return 0;
}

bool FileStream::Close() {
    if (IsWriting() && !writeFailed) Flush();
    if (file && !savePath.IsEmpty()) {
        FinishSave();
    } else if (file) {
        if (std::fclose(file) != 0 && IsWriting()) writeFailed = true;
        file = nullptr;
    }
    return !writeFailed;
}

// Puts the temporary file of a save in place, or drops it when anything failed. The
// data reaches the disk before the rename and the rename before we answer, so a power
// loss leaves the old or the new file.
void FileStream::FinishSave() {
    int fd = ::fileno(file);
    if (!writeFailed && ::fsync(fd) != 0 && errno != EINVAL) writeFailed = true;
    if (!writeFailed && tempPath.IsEmpty() && !NameUnnamedFile(fd, savePath, tempPath)) writeFailed = true;
    if (std::fclose(file) != 0) writeFailed = true;
    file = nullptr;
    if (!writeFailed && ::rename(tempPath.Text(), savePath.Text()) != 0) writeFailed = true;
    if (!writeFailed) SyncFolderOf(savePath);
    if (writeFailed && !tempPath.IsEmpty()) ::unlink(tempPath.Text());
    tempPath.Clear();
    savePath.Clear();
}

void FileStream::DiscardSave() {
    writeFailed = true;
    std::fclose(file);
    file = nullptr;
    if (!tempPath.IsEmpty()) ::unlink(tempPath.Text());
    tempPath.Clear();
    savePath.Clear();
}

void FileStream::CloseHandle() {
    if (!file) return;
    if (!savePath.IsEmpty()) {
        DiscardSave();
        return;
    }
    std::fclose(file);
    file = nullptr;
}

void FileStream::Seek(int offset) {
    if (!file) return;
    // A place inside the block already read is served from the buffer, so that many short
    // records read in file order cost one read per block rather than one per record.
    if (mode == kModeRead && pushedBack == 0 && readCount > 0 && readPos <= readCount) {
        long end = std::ftell(file);
        long start = end - readCount;
        if (end >= 0 && offset >= start && offset < end) {
            readPos = int32_t(offset - start);
            return;
        }
    }
    std::fseek(file, offset, SEEK_SET);
    readPos = kBufferSize;
    readCount = 0;
    pushedBack = 0;
}

FileStream::ReadMark FileStream::Mark() const {
    ReadMark mark;
    mark.text = textSource;
    mark.blocksRead = blocksRead;
    mark.readPos = readPos;
    mark.pushedBack = pushedBack;
    if (file) mark.offset = std::ftell(file) - long(readCount - readPos < 0 ? 0 : readCount - readPos);
    return mark;
}

void FileStream::Restore(const ReadMark& mark) {
    if (textSource) {
        textSource = mark.text;
        textDelivered = false;
        return;
    }
    if (!file) return;
    if (mark.blocksRead == blocksRead) {
        readPos = mark.readPos;
    } else {
        Seek(int(mark.offset));
    }
    pushedBack = mark.pushedBack;
}

void FileStream::SeekToEnd() {
    if (file) std::fseek(file, 0, SEEK_END);
}

void FileStream::SetProgress(ProgressDialog* dialog) {
    progress = dialog;
    // The refills of a whole read (the last one meets the end): the readers parse as
    // they read, so the share of the blocks read is the share of the work done.
    expectedBlocks = 1;
    struct stat st;
    if (file && ::fstat(fileno(file), &st) == 0 && st.st_size > 0)
        expectedBlocks = int32_t(std::min<int64_t>(int64_t(st.st_size) / kBufferSize + 1, INT32_MAX));
}

bool FileStream::PutText(const char* text) {
    for (const char* p = text; *p; ++p) PutChar(static_cast<unsigned char>(*p));
    return !writeFailed;
}

void FileStream::WriteLine(const char* text) {
    if (toText) {
        outputText.Append(text);
        outputText.AppendChar('\n');
    } else if (file) {
        if (WriteBytes(text, std::strlen(text)) && WriteBytes("\n", 1)) bytesWritten += int32_t(std::strlen(text)) + 1;
    } else {
        writeFailed = true;
    }
}

int FileStream::GetCharSlow() {
    if (textSource) {
        if (*textSource == 0) {
            textDelivered = false;
            return -1;
        }
        textDelivered = true;
        return static_cast<unsigned char>(*textSource++);
    }
    if (pushedBack != 0) {
        int c = pushedBack;
        pushedBack = 0;
        return c;
    }
    if (readPos < readCount) return static_cast<unsigned char>(buffer[readPos++]);
    if (readPos < kBufferSize || !file) return -1;  // the last refill was short: the file ended
    readCount = int32_t(std::fread(buffer, 1, kBufferSize, file));
    readPos = 0;
    ++blocksRead;
    if (progress) {
        // A seek back reads a block again: the value stays at 100 at most.
        progress->SetFilePercent(expectedBlocks != 0 ? std::min(100, int(blocksRead * 100.0 / expectedBlocks)) : 0);
        if (blocksRead % 16 == 0 && progress->IsCancelled()) cancelled = true;
    }
    if (readCount == 0) return -1;
    readPos = 1;
    return static_cast<unsigned char>(buffer[0]);
}

int FileStream::UngetChar(int c) {
    if (textSource) {
        if (textDelivered) {
            --textSource;
            textDelivered = false;
        }
    } else {
        pushedBack = c;
    }
    return c;
}

bool FileStream::ReadLine(String8& out) {
    out.Clear();
    for (int c = GetChar(); c != -1; c = GetChar()) {
        if (c == '\n') return true;
        out.AppendChar(char(c));
    }
    return !out.IsEmpty();
}

void FileStream::ReadRest(String8& out) {
    out.Clear();
    for (int c = GetChar(); c != -1; c = GetChar()) out.AppendChar(char(c));
}

bool InitFileModule() { return true; }

void ExitFileModule() {}
