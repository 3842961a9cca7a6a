#pragma once
// The progress object of long file work. The file stream reports how far it has read
// and asks for a cancel request; the windows that show progress derive from this.

class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    // Called by a reading stream after every block it reads from its file.
    virtual void SetFilePercent(int percent) = 0;
    // True once the user asked to stop the running work.
    virtual bool IsCancelled() = 0;
    // Counts one finished item (a game read); redraws only at a step boundary.
    virtual void StepIfDue() {}

    int itemCount = 0;
};
