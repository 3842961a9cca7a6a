#pragma once
// FileStream: the core's one byte stream. Reads a file or a zero-terminated text in
// memory one byte at a time through a 32 KB buffer, with one pushed-back character;
// writes a file, or collects its output in memory, through the same buffer.
//
// Saving never damages the old file: output to an existing or new regular file goes
// to a temporary file in the same folder, which replaces the target only when every
// byte was written and the temporary file closed cleanly. Any failure sets
// writeFailed, drops the temporary file and leaves the target as it was.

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

    // Tag for a stream whose output is collected in outputText instead of a file.
    struct TextOutput {};
    static constexpr TextOutput kTextOutput{};

    // Opens a file: mode 0 reads (skipping a data header line), 2 appends, any other
    // mode writes. A failure leaves the stream not open (see readOnly).
    FileStream(const String8& path, int mode, bool binaryAppend = false);
    // Reads the zero-terminated text, which must outlive the stream.
    explicit FileStream(const char* text);
    // Writes into outputText; complete after Flush or Close.
    explicit FileStream(TextOutput);
    virtual ~FileStream();

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool IsOpen() const { return file != nullptr || textSource != nullptr || toText; }
    bool IsWriting() const { return mode != kModeRead; }

    // Flushes (in a writing mode, unless writeFailed), closes the file and, for a save
    // through a temporary file, puts it in place. False when anything written was lost.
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

    char buffer[kBufferSize];
    int32_t outCount = 0;
    int32_t readPos = kBufferSize;
    int32_t readCount = 0;
    int32_t pushedBack = 0;
    bool textDelivered = false;  // the last GetChar on a text source gave a byte
    String8 tempPath;            // the temporary file of a save in progress
    String8 savePath;            // the file it replaces (a symbolic link resolved)
};

// The stream module's steps in the core's start-up and shut-down chains.
bool InitFileModule();
void ExitFileModule();
