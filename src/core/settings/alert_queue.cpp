/*
 * Holds the alerts in one global deque behind one mutex. The Post functions and ReportError all
 * end in Queue, which applies the limit, drops duplicates and numbers the alert. On the consumer
 * side TakeNextAlert marks the front alert as shown, and it keeps its place until it is removed,
 * which holds back those behind it. Alerts are handed out as copies, so callers never hold a
 * reference into the deque after the lock is released.
 */
#include "core/settings/alert_queue.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace {

// Record readers post from the library's worker threads while the main thread shows and
// removes alerts, so every use of the queue takes the lock.
std::mutex gAlertMutex;
std::deque<PendingAlert> gAlerts;
uint64_t gLastAlertId = 0;

void Queue(PendingAlert&& alert, bool dropDuplicates) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    // The limit is tested first, so a full queue drops a new alert whether or not it is a
    // duplicate.
    if (int(gAlerts.size()) >= kMaxPendingAlerts) return;
    if (dropDuplicates) {
        for (const PendingAlert& waiting : gAlerts) {
            if (waiting == alert) return;
        }
    }
    // Numbering and appending happen under the same lock, which keeps the deque in ascending id
    // order. A dropped alert uses up no id.
    alert.id = ++gLastAlertId;
    gAlerts.push_back(std::move(alert));
}

// The caller must hold gAlertMutex for as long as it uses the iterator, since a post or removal on
// another thread can invalidate it.
std::deque<PendingAlert>::iterator FindAlert(uint64_t id) {
    return std::find_if(gAlerts.begin(), gAlerts.end(), [id](const PendingAlert& a) { return a.id == id; });
}

void QueueDocumentAlert(GamesTab* tab, int textId, const String8& text, int kind, int64_t value,
                        bool dropDuplicates) {
    PendingAlert alert;
    alert.textId = textId;
    alert.text = text;
    alert.kind = kind;
    alert.document = tab;
    alert.value = value;
    Queue(std::move(alert), dropDuplicates);
}

// The part after the last separator of either platform; the whole path when there is
// none or when the path ends with one.
const char* FileNameOfPath(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\') last = p;
    }
    return last && last[1] ? last + 1 : path;
}

}  // namespace

// The id and the shown flag are left out because Queue compares a new alert, which has neither
// yet, with ones already numbered and perhaps on the screen.
bool PendingAlert::operator==(const PendingAlert& other) const {
    return textId == other.textId && kind == other.kind && text == other.text;
}

void ReportError(int quiet, const char* message, const char* sourcePath, unsigned line) {
    if (quiet) return;
    String8 text(FileNameOfPath(sourcePath ? sourcePath : ""));
    text.AppendChar('(');
    text.AppendLong(int64_t(line));
    text.Append(") ");
    text.Append(message);
    PostAlertText(text, kAlertErrorReport, true);
}

void PostAlert(int textId, int kind, bool dropDuplicates) {
    QueueDocumentAlert(nullptr, textId, String8(), kind, 0, dropDuplicates);
}

void PostAlertWithText(int textId, const String8& text, int kind, bool dropDuplicates) {
    QueueDocumentAlert(nullptr, textId, text, kind, 0, dropDuplicates);
}

// Text id 0 marks a message made of the text alone, so duplicates are told apart by text and kind.
void PostAlertText(const String8& text, int kind, bool dropDuplicates) {
    QueueDocumentAlert(nullptr, 0, text, kind, 0, dropDuplicates);
}

void PostDocumentNotice(GamesTab* tab, int textId, bool dropDuplicates) {
    QueueDocumentAlert(tab, textId, String8(), kAlertInformation, 0, dropDuplicates);
}

void PostDocumentNoticeWithText(GamesTab* tab, int textId, const String8& text, bool dropDuplicates) {
    QueueDocumentAlert(tab, textId, text, kAlertInformation, 0, dropDuplicates);
}

void PostDocumentAlertKind2(GamesTab* tab, int textId, const String8& text, int64_t value, bool dropDuplicates) {
    QueueDocumentAlert(tab, textId, text, kAlertDocumentQuestion, value, dropDuplicates);
}

void PostDocumentAlertKind3(GamesTab* tab, int textId, const String8& text, int64_t value, bool dropDuplicates) {
    QueueDocumentAlert(tab, textId, text, kAlertDocumentQuestionKind3, value, dropDuplicates);
}

void ForgetAlertsOf(GamesTab* tab) {
    // Alerts posted without a tab hold a null document; without this return, a null argument would
    // match and erase them.
    if (tab == nullptr) return;
    std::lock_guard<std::mutex> lock(gAlertMutex);
    for (auto it = gAlerts.begin(); it != gAlerts.end();) {
        if (it->document != tab) {
            ++it;
        } else if (it->shown) {
            // The alert on the screen stays queued so that its id can still be found and removed
            // once it is answered; only its link to the tab is cut.
            it->document = nullptr;
            ++it;
        } else {
            it = gAlerts.erase(it);
        }
    }
}

bool TakeNextAlert(PendingAlert& out) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    // Only the front is examined: while it is shown, the answer is false even if others wait.
    if (gAlerts.empty() || gAlerts.front().shown) return false;
    // Set before the copy, so the caller's copy also says shown.
    gAlerts.front().shown = true;
    out = gAlerts.front();
    return true;
}

bool GetShownAlert(PendingAlert& out) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    if (gAlerts.empty() || !gAlerts.front().shown) return false;
    out = gAlerts.front();
    return true;
}

bool GetFirstAlert(PendingAlert& out) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    if (gAlerts.empty()) return false;
    out = gAlerts.front();
    return true;
}

bool GetAlert(uint64_t id, PendingAlert& out) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    auto it = FindAlert(id);
    if (it == gAlerts.end()) return false;
    out = *it;
    return true;
}

bool RemoveAlert(uint64_t id) {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    auto it = FindAlert(id);
    if (it == gAlerts.end()) return false;
    gAlerts.erase(it);
    return true;
}

void RemoveFirstAlert() {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    if (!gAlerts.empty()) gAlerts.pop_front();
}

void ClearAlerts() {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    // gLastAlertId is left as it is, so ids given after a clear still don't repeat earlier ones.
    gAlerts.clear();
}

int CountAlerts() {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    return int(gAlerts.size());
}

uint64_t LastAlertId() {
    std::lock_guard<std::mutex> lock(gAlertMutex);
    return gLastAlertId;
}

bool LanguageModuleInit() { return true; }

void LanguageModuleExit() { ClearAlerts(); }
