#pragma once
// The process-wide queue of messages for the user. The core never shows a message itself:
// it posts an alert, and the user-interface side takes the alerts out one at a time on the
// main thread. Posting and reporting errors are safe from any thread.
// Whoever shows an alert removes it by its id once it has been answered: by then other
// alerts may stand before it (the one shown was taken out meanwhile), and removing the
// first one would drop a message nobody saw.

#include <cstdint>

#include "core/base/string8.h"

class GamesTab;

// Alert kinds.
constexpr int kAlertInformation = 0;
constexpr int kAlertError = 1;
constexpr int kAlertDocumentQuestion = 2;   // answered with the first button or Cancel
constexpr int kAlertDocumentQuestionKind3 = 3;  // shown and answered as kind 2
constexpr int kAlertWarning = 4;
constexpr int kAlertErrorReport = 5;        // from ReportError

constexpr int kMaxPendingAlerts = 12;  // counting the one on the screen

struct PendingAlert {
    int32_t textId = 0;           // 0 when the message is only the text
    String8 text;                 // shown after the message; may be empty
    int32_t kind = 0;
    GamesTab* document = nullptr; // the tab whose document a question belongs to
    int64_t value = 0;            // handed back with the answer of a question
    bool shown = false;
    uint64_t id = 0;              // given when queued, never twice in a run; 0 for none

    // Same text id, text and kind.
    bool operator==(const PendingAlert& other) const;
};

// Unless quiet, queues a kind 5 alert "file(line) message", where file is the part of the
// path after its last '/' or '\'. Duplicates are dropped; the caller carries on.
void ReportError(int quiet, const char* message, const char* sourcePath, unsigned line);

// A new alert is dropped when 12 wait, or when dropDuplicates is set and an equal one
// (text id, text and kind) waits or is shown.
void PostAlert(int textId, int kind, bool dropDuplicates);
void PostAlertWithText(int textId, const String8& text, int kind, bool dropDuplicates);
void PostAlertText(const String8& text, int kind, bool dropDuplicates);
// A message shown over the tab's document window (a sheet), not over the whole application.
void PostDocumentNotice(GamesTab* tab, int textId, bool dropDuplicates);
void PostDocumentNoticeWithText(GamesTab* tab, int textId, const String8& text, bool dropDuplicates);
void PostDocumentAlertKind2(GamesTab* tab, int textId, const String8& text, int64_t value, bool dropDuplicates);
void PostDocumentAlertKind3(GamesTab* tab, int textId, const String8& text, int64_t value, bool dropDuplicates);

// The tab goes away: its alerts that wait are dropped, and one on the screen no longer
// names it, so that nothing reaches a freed tab.
void ForgetAlertsOf(GamesTab* tab);
// When the first alert is not yet shown: marks it shown, copies it out and answers true.
// It stays queued until it is removed, so one alert is on the screen at a time.
bool TakeNextAlert(PendingAlert& out);
// Copies the first alert when it is shown.
bool GetShownAlert(PendingAlert& out);
// Copies the first alert, shown or not.
bool GetFirstAlert(PendingAlert& out);
// Copies the alert of that id while it is queued.
bool GetAlert(uint64_t id, PendingAlert& out);
// Removes the alert of that id wherever it stands; false when it is no longer queued.
bool RemoveAlert(uint64_t id);
// Removes the first alert, shown or not: only for a consumer that takes every alert in
// turn with nothing on the screen meanwhile.
void RemoveFirstAlert();
void ClearAlerts();
// The alerts queued, the one on the screen included.
int CountAlerts();
// The id of the last alert queued (0 before the first): alerts queued later have greater
// ids, and the queue holds its alerts in the order of their ids.
uint64_t LastAlertId();

// The module's start-up and shut-down hooks; the latter frees the alerts left.
bool LanguageModuleInit();
void LanguageModuleExit();
