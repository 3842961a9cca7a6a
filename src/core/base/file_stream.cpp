#include "core/base/file_stream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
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

// A fresh file next to target, created exclusively so no other file is ever reused.
std::FILE* CreateTempBeside(const String8& target, String8& tempPath) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
    uint64_t seed = uint64_t(reinterpret_cast<uintptr_t>(&tempPath)) ^ uint64_t(fs::file_time_type::clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        tempPath = target;
        tempPath.Append(".tmp-");
        uint64_t bits = seed >> 16;
        for (int i = 0; i < 8; ++i, bits >>= 5) tempPath.AppendChar(kDigits[bits & 31]);
        errno = 0;
        std::FILE* f = std::fopen(tempPath.Text(), "wbx");
        if (f || errno != EEXIST) return f;
    }
    return nullptr;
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

FileStream::~FileStream() { Close(); }

void FileStream::OpenForReading() {
    file = std::fopen(path.Text(), "rb");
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
        file = CreateTempBeside(target, tempPath);
        if (file && exists) {
            fs::permissions(tempPath.Text(), st.permissions(), fs::perm_options::replace, ec);
        }
        if (file) {
            savePath = target;
        } else {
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
    if (file) {
        if (std::fclose(file) != 0 && IsWriting()) writeFailed = true;
        file = nullptr;
        FinishSave();
    }
    return !writeFailed;
}

// Puts the temporary file of a save in place, or drops it when anything failed.
void FileStream::FinishSave() {
    if (tempPath.IsEmpty()) return;
    std::error_code ec;
    if (!writeFailed) {
        fs::rename(tempPath.Text(), savePath.Text(), ec);
        if (ec) writeFailed = true;
    }
    if (writeFailed) fs::remove(tempPath.Text(), ec);
    tempPath.Clear();
    savePath.Clear();
}

void FileStream::CloseHandle() {
    if (!file) return;
    std::fclose(file);
    file = nullptr;
    if (!tempPath.IsEmpty()) writeFailed = true;
    FinishSave();
}

void FileStream::Seek(int offset) {
    if (!file) return;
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
    expectedBlocks = 1;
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
        progress->SetFilePercent(expectedBlocks != 0 ? int(blocksRead * 100.0 / expectedBlocks) : 0);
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
