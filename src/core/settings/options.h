#pragma once
// The option store: every setting is a numbered slot holding an integer or a text, kept in
// the platform's settings store under its key. Options are read and written by id
// (core/settings/option_ids.h) through the free functions below.
//
// Threads: every write, registration, save, reset and every change of the observer list
// happens on the main thread. Worker threads may read integer options (GetIntOption) and
// text options through a copy (CopyStringOption, GetRealOption); GetStringOption hands out
// a reference into the store and is for the main thread only.

#include <atomic>
#include <cstdint>

#include "core/base/string8.h"
#include "core/settings/option_ids.h"
#include "core/settings/option_table.h"

constexpr int kOptionSlotCount = 502;

// Governs the lifetime of the store; exactly one exists while the core runs.
class Options {
public:
    Options();  // becomes the process-wide object, gOptions
    // Frees the texts of every slot; integer values, the bound and changed flags stay.
    virtual ~Options();
    // Registers every option of the table, reading stored values through the system hooks.
    virtual void Register();
    // Writes every changed option to the settings store, then flushes the store.
    virtual void Save();
    // Every option not kept goes back to its default and loses its stored value; unsaved
    // changes of every option are dropped. Observers are not told.
    virtual void ResetToDefaults();
    // True for "CurrentDate", "MaxWidth" and "ExecutablePath".
    virtual bool IsKeptOnReset(int id);

    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;
};

extern Options* gOptions;

// Hears every change of an option value. Joins the process-wide list (newest first) when
// constructed and leaves it when destroyed; must not be destroyed during a notification.
class OptionsObserver {
public:
    OptionsObserver();
    virtual ~OptionsObserver();
    virtual void OptionChanged(int id) = 0;

    OptionsObserver(const OptionsObserver&) = delete;
    OptionsObserver& operator=(const OptionsObserver&) = delete;

private:
    friend void NotifyOptionChanged(int id);
    OptionsObserver* m_next;
};

namespace options_detail {
extern std::atomic<int32_t> intValues[kOptionSlotCount];
}

// --- Values (ids must be registered and of the matching kind; nothing is checked) ---
inline int GetIntOption(int id) { return options_detail::intValues[id].load(std::memory_order_relaxed); }
// Main thread only: the reference shows later changes of the option.
const String8& GetStringOption(int id);
// A change marks the option changed and tells every observer; an equal value does nothing.
void SetIntOption(int id, int value);
void SetStringOption(int id, const String8& value);
// The text value read as a number ("6.5" gives 6.5).
double GetRealOption(int id);
// Sets the text of the value with that many decimals.
void SetRealOption(int id, int decimals, double value);
void CopyStringOption(int id, String8& out);
int GetIntOptionDefault(int id);
double GetRealOptionDefault(int id);
// False for an id that is not registered.
bool IsOptionAtDefault(int id);
// Tells every observer, newest first, without changing anything.
void NotifyOptionChanged(int id);
// Lowest registered id whose key equals the given one ignoring ASCII case; -1 when none.
int FindOptionByKey(const String8& key);

// --- Text form: a text option's TABs are written as a backslash and 't' ---
// False, with out empty, for an id that is not registered.
bool GetOptionText(int id, String8& out);
void GetOptionDefaultText(int id, String8& out);
// The inverse of GetOptionText; an integer option reads the text as a decimal (0 when
// there are no digits).
void SetOptionFromText(int id, const String8& text);
// For an integer option away from its default appends "Key = value\r\n" and answers true.
bool AppendChangedIntOption(int id, String8& out);

// --- Registration and direct settings ---
void RegisterIntOption(int id, const char* key, int defaultValue);
void RegisterStringOption(int id, const char* key, const String8& defaultValue);
// Settings kept in the store without a slot, as 0 or 1.
bool GetBoolSetting(const char* key, bool defaultValue);
void SetBoolSetting(const char* key, bool value);
