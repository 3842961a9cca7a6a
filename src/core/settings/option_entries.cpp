/*
 * Packs several values into one text option and takes them apart again, with a single TAB between
 * fields. A slot number is added to the first option id of its list, so engine, server and history
 * slots are checked against the size of their list before they become an id. The engine and server
 * readers cut fields off the front of a copy with CutAtTab, and the writers have to put them down
 * in the same order. As TABs aren't escaped, a TAB inside a name would shift the fields after it.
 */
#include "core/settings/option_entries.h"

#include "core/settings/options.h"
#include "core/settings/option_slots.h"

namespace {

constexpr int kEngineSlots = 10;
constexpr int kServerSlots = 10;
constexpr int kHistorySlots = 9;

// Each size group has five consecutive ids, so index must be 0 to 4: size 13 with index 2 gives
// 196 + 2 = 198.
int TimePresetOption(int boardSize, int index) {
    if (boardSize < 10) return kOptTime_9_0 + index;
    if (boardSize <= 13) return kOptTime_13_0 + index;
    return kOptTime_19_0 + index;
}

// Moves the part before the first TAB into `before`; false (nothing moved) without a TAB.
bool CutAtTab(String8& text, String8& before) {
    int tab = text.FindChar('\t');
    if (tab < 0) return false;
    // Copied before the Delete, which removes these characters and the TAB from text.
    before.AssignChars(text.Text(), tab);
    text.Delete(0, tab + 1);
    return true;
}

}  // namespace

void GetTimeSettingsOption(int boardSize, int index, int& mainMinutes, int& periodMoves, int& periodMinutes) {
    String8 text;
    CopyStringOption(TimePresetOption(boardSize, index), text);
    int pos = 0;
    // The three calls share pos, each going on where the last one stopped, so their order is the
    // field order.
    mainMinutes = text.ToInt(pos);
    periodMoves = text.ToInt(pos);
    periodMinutes = text.ToInt(pos);
}

void SetTimeSettingsOption(int boardSize, int index, int mainMinutes, int periodMoves, int periodMinutes) {
    String8 text;
    text.AppendInt(mainMinutes);
    text.AppendChar('\t');
    text.AppendInt(periodMoves);
    text.AppendChar('\t');
    text.AppendInt(periodMinutes);
    SetStringOption(TimePresetOption(boardSize, index), text);
}

bool GetGTPEngine(int slot, String8* name, String8* command, String8* arguments) {
    if (slot < 0 || slot >= kEngineSlots) return false;
    String8 rest;
    CopyStringOption(kOptGTPEngine0 + slot, rest);
    String8 engineName, engineCommand;
    if (!CutAtTab(rest, engineName)) return false;
    if (name) *name = engineName;
    if (!CutAtTab(rest, engineCommand)) return false;
    if (command) *command = engineCommand;
    // What is left after two cuts is taken whole, so TABs among the arguments survive.
    if (arguments) *arguments = rest;
    return !engineName.IsEmpty();
}

void SetGTPEngine(int slot, const String8& name, const String8& command, const String8& arguments) {
    if (slot < 0 || slot >= kEngineSlots) return;
    String8 entry(name);
    // Without a command no TAB is written, and GetGTPEngine then fails at its first cut.
    if (!command.IsEmpty()) {
        entry.AppendChar('\t');
        entry.Append(command);
        entry.AppendChar('\t');
        entry.Append(arguments);
    }
    SetStringOption(kOptGTPEngine0 + slot, entry);
}

int FindGTPEngine(const String8& name) {
    String8 engineName;
    for (int slot = 0; slot < kEngineSlots; ++slot) {
        if (GetGTPEngine(slot, &engineName, nullptr, nullptr) && engineName == name) return slot;
    }
    return -1;
}

void ReloadGTPEngineOptions() {
    // Registering an option again reads its stored text and clears its changed flag without
    // telling the observers; the engine options' default is the empty text, so an absent
    // key reads as empty.
    for (int id = kOptGTPEngine0; id <= kOptGTPEngineForHint; ++id) {
        // Keeps the reload from adding options that were not registered before.
        if (!IsRegisteredOption(id)) continue;
        String8 key(OptionKey(id));
        String8 empty;
        RegisterStringOption(id, key.Text(), empty);
    }
}

bool GetGoServer(int slot, GoServerEntry& entry) {
    if (slot < 0 || slot >= kServerSlots) return false;
    String8 rest;
    CopyStringOption(kOptGoServer0 + slot, rest);
    String8* const ordered[] = {&entry.name, &entry.host, &entry.port, &entry.account, &entry.password, &entry.charset};
    for (String8* field : ordered) {
        if (!CutAtTab(rest, *field)) return false;
    }
    // Six TABs are enough for an entry; the last two values are then reset so that an entry reused
    // by the caller keeps none from before.
    if (CutAtTab(rest, entry.seventh)) {
        entry.flag = rest.StartsWith("1", true);
    } else {
        entry.seventh.Clear();
        entry.flag = false;
    }
    return true;
}

bool GetGoServerName(int slot, String8& name) {
    if (slot < 0 || slot >= kServerSlots) return false;
    String8 rest;
    CopyStringOption(kOptGoServer0 + slot, rest);
    return CutAtTab(rest, name);
}

void SetGoServer(int slot, const GoServerEntry& entry) {
    if (slot < 0 || slot >= kServerSlots) return;
    String8 text;
    if (!entry.name.IsEmpty()) {
        const String8 none;
        // The same order as in GetGoServer, with an empty text in the password's place so that the
        // charset stays the sixth field.
        const String8* const fields[] = {&entry.name, &entry.host, &entry.port, &entry.account,
                                         &none,  // never a password in the clear
                                         &entry.charset, &entry.seventh};
        for (const String8* field : fields) {
            text.Append(*field);
            text.AppendChar('\t');
        }
        text.AppendChar(entry.flag ? '1' : '0');
    }
    SetStringOption(kOptGoServer0 + slot, text);
}

bool GetFileHistory(int slot, String8& path) {
    if (slot < 0 || slot >= kHistorySlots) return false;
    CopyStringOption(kOptFileHistory0 + slot, path);
    return !path.IsEmpty();
}

void SetFileHistory(int slot, const String8& path) {
    if (slot < 0 || slot >= kHistorySlots) return;
    SetStringOption(kOptFileHistory0 + slot, path);
}
