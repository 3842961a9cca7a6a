#pragma once
// The progress object of long file work. The file stream reports how far it has read and
// asks for a cancel request; the file store, its groups and the record readers count
// files and games and let the object redraw at sensible steps. The windows that show
// progress derive from it; every operation has a quiet default but the two the stream
// needs.

#include "core/base/string8.h"

class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;

    // Redraws the bar: done of total, and how far the current file has been read.
    virtual void ShowProgress(int done, int total, int percentOfFile) {
        (void)done;
        (void)total;
        (void)percentOfFile;
    }
    // Called by a reading stream after every block it reads from its file.
    virtual void SetFilePercent(int percent) = 0;
    virtual void SetTitle(const String8& text) { (void)text; }
    // The counts line.
    virtual void SetStatus(const String8& text) { (void)text; }
    virtual String8 Title() { return String8(); }
    virtual void Reset() {}
    // True once the user asked to stop the running work.
    virtual bool IsCancelled() = 0;

    // After each file or game counted: builds the counts line and redraws when a step is
    // due (about 50 steps over up to 549 files, multiples of 10 above, about 100 over the
    // games).
    void StepIfDue();
    // "3 / 12 files,  150 / 2000 games (4 duplicates)" in the user's language.
    void FormatProgress(String8& out) const;

    int filesTotal = 0;
    int gamesTotal = 0;
    int filesDone = 0;
    int gamesDone = 0;
    int duplicates = 0;
    int filePercent = 0;
};

// The base of the application's progress windows: counters at 0, the file percent kept.
class FileProgressDialog : public ProgressDialog {
public:
    FileProgressDialog() = default;
    void SetFilePercent(int percent) override { filePercent = percent; }
};
