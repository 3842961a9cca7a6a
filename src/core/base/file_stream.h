#pragma once
// FileStream: the core's one byte stream. Reads a file or a zero-terminated text in
// memory one byte at a time through a 32 KB buffer, with one pushed-back character;
// writes a file, or collects its output in memory, through the same buffer.
//
// Saving never damages the old file: output to an existing or new regular file goes
// to a temporary file in the same folder, which replaces the target only in Close(),
// and only when every write, flush, sync and close succeeded. A stream destroyed without
// Close() (an exception in a writer) drops its temporary file, as does any failure; the
// target is then left as it was. The temporary file has no name until Close() where the
// filesystem allows it, so a killed save leaves nothing behind; elsewhere it is named
// after the target and the writer's process id, and the next save of that target removes
// the ones whose writer is gone. The file and its folder are synced, so after a power
// loss the target holds the old or the new content.

#include <cstdint>
#include <cstdio>

#include "core/base/string8.h"

class ProgressDialog;

class FileStream {
public:
    static constexpr int kBufferSize = 32768;
    static constexpr int kModeRead = 0;
    static constexpr int kModeWrite = 1;
    static constexpr int kModeAppend = 2;
    // Reading takes regular files up to this size only: a pipe, a device or a folder never
    // opens, so nothing waits for a writer or reads without end.
    static constexpr int64_t kMostReadBytes = int64_t(1) << 30;

    // What lies at a path, found without opening it (so without blocking).
    enum class PathKind { kMissing, kRegular, kFolder, kTooLarge, kOther };
    static PathKind KindOfPath(const char* path, int64_t mostBytes = kMostReadBytes);
    // Opens a regular file of at most mostBytes for reading; null for anything else. A pipe
    // is opened without waiting and the kind is checked again on the open file.
    static std::FILE* OpenRegularFile(const char* path, int64_t mostBytes = kMostReadBytes);

    // Tag for a stream whose output is collected in outputText instead of a file.
    struct TextOutput {};
    static constexpr TextOutput kTextOutput{};

    // Opens a file: mode 0 reads a regular file (skipping a data header line), 2 appends,
    // any other mode writes. A failure leaves the stream not open (see readOnly).
    FileStream(const String8& path, int mode, bool binaryAppend = false);
    // Reads the zero-terminated text, which must outlive the stream.
    explicit FileStream(const char* text);
    // Writes into outputText; complete after Flush or Close.
    explicit FileStream(TextOutput);
    virtual ~FileStream();

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Saves use files without a name until Close() when the filesystem has them; off, they
    // always use named temporary files (tests use this to reach that path).
    static void AllowUnnamedTemporaryFiles(bool allow);

    bool IsOpen() const { return file != nullptr || textSource != nullptr || toText; }
    bool IsWriting() const { return mode != kModeRead; }

    // Flushes (in a writing mode, unless writeFailed), closes the file and, for a save
    // through a temporary file, puts it in place. False when anything written was lost.
    // The only way a save replaces its target.
    bool Close();
    // Writes the waiting bytes; answers the file flush result, 0 without a file.
    int Flush();
    // Closes without flushing; a save in progress is abandoned and the target kept.
    void CloseHandle();
    void Seek(int offset);
    void SeekToEnd();
    // A reading position to come back to after looking ahead by more than one character.
    struct ReadMark {
        const char* text = nullptr;
        long offset = 0;  // of the next byte in the file
        int32_t blocksRead = 0;
        int32_t readPos = 0;
        int32_t pushedBack = 0;
    };
    ReadMark Mark() const;
    // Back to the mark: within the same buffer without touching the file, else by seeking.
    void Restore(const ReadMark& mark);
    void SetProgress(ProgressDialog* dialog);

    int PutChar(int c) {
        buffer[outCount++] = char(c);
        if (outCount >= kBufferSize) Flush();
        return c;
    }
    // False once a write has failed.
    bool PutText(const char* text);
    // Writes the text and a LF past the buffer; only while the buffer is empty.
    void WriteLine(const char* text);

    // The next byte 0 to 255, or -1 at the end.
    int GetChar() {
        if (textSource == nullptr && pushedBack == 0 && readPos < readCount)
            return static_cast<unsigned char>(buffer[readPos++]);
        return GetCharSlow();
    }
    int UngetChar(int c);
    // The bytes the next GetChar calls give without refilling the buffer, for readers that
    // take a run of them at once: count of them, or for a text in memory every byte up to
    // its terminating zero (count -1). Null when GetChar has to come first (a pushed-back
    // character, an empty buffer). SkipBuffered(n) then takes the first n of them.
    const char* BufferedBytes(int& count) const {
        if (textSource != nullptr) {
            count = -1;
            return textSource;
        }
        count = readCount - readPos;
        return pushedBack == 0 && count > 0 ? buffer + readPos : nullptr;
    }
    void SkipBuffered(int n) {
        if (n <= 0) return;
        if (textSource != nullptr) {
            textSource += n;
            textDelivered = true;
        } else {
            readPos += n;
        }
    }
    bool ReadLine(String8& out);
    void ReadRest(String8& out);

    // State that callers and the record readers use directly.
    std::FILE* file = nullptr;
    const char* textSource = nullptr;
    int32_t mode = kModeRead;
    bool toText = false;
    String8 outputText;
    bool readOnly = false;     // opening for writing failed but the path can be read
    bool writeFailed = false;  // a write, flush, close or the final rename failed
    int32_t bytesWritten = 0;
    ProgressDialog* progress = nullptr;
    int32_t expectedBlocks = 0;
    int32_t blocksRead = 0;
    bool cancelled = false;
    String8 path;

private:
    int GetCharSlow();
    void OpenForReading();
    void OpenForWriting();
    bool WriteBytes(const char* bytes, size_t n);
    void FinishSave();
    void DiscardSave();

    char buffer[kBufferSize];
    int32_t outCount = 0;
    int32_t readPos = kBufferSize;
    int32_t readCount = 0;
    int32_t pushedBack = 0;
    bool textDelivered = false;  // the last GetChar on a text source gave a byte
    String8 tempPath;            // the named temporary file of a save in progress
    String8 savePath;            // the file a save replaces (a symbolic link resolved); empty when not saving
};

// The stream module's steps in the core's start-up and shut-down chains.
bool InitFileModule();
void ExitFileModule();
