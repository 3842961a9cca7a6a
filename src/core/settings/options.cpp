/*
 * Holds option values in arrays indexed by id and moves them between memory and the platform's
 * settings store. Register walks the row table, works out defaults that depend on the screen or
 * resource folder, and loads each value through the system hooks. Later a setter that finds a
 * different value stores it, marks the slot and notifies the observers, and Save writes the marked
 * slots back. Integers are atomics and texts sit behind a mutex, so worker threads can read while
 * the main thread writes.
 */
#include "core/settings/options.h"

#include <mutex>

#include "core/base/hooks.h"
#include "core/settings/option_slots.h"

namespace {

struct OptionSlot {
    OptionKind kind = OptionKind::kIntOption;
    String8 key;
    String8 text;
    // Set by a write that differs, cleared by registration and Save; going back to the old value
    // leaves it set.
    bool changed = false;
    int32_t intDefault = 0;
    String8 textDefault;
};

OptionSlot gSlots[kOptionSlotCount];
// One past the highest registered id: registering only id 7 gives 8, and ids 0 to 6 stay
// unregistered because their keys are empty.
int gRegisteredBound = 0;
OptionsObserver* gObserverHead = nullptr;

// Guards text values between the main thread's writes and worker threads' copies.
std::mutex gTextMutex;

constexpr ScreenRect kFallbackScreen{0, 0, 480, 320};

}  // namespace

std::atomic<int32_t> options_detail::intValues[kOptionSlotCount];
Options* gOptions = nullptr;

// --- Slot access ---

bool IsRegisteredOption(int id) { return id >= 0 && id < gRegisteredBound && !gSlots[id].key.IsEmpty(); }
OptionKind OptionKindOf(int id) { return gSlots[id].kind; }
const String8& OptionKey(int id) { return gSlots[id].key; }
const String8& OptionTextDefault(int id) { return gSlots[id].textDefault; }

// --- Values ---

const String8& GetStringOption(int id) { return gSlots[id].text; }

void CopyStringOption(int id, String8& out) {
    std::lock_guard<std::mutex> lock(gTextMutex);
    out = gSlots[id].text;
}

double GetRealOption(int id) {
    std::lock_guard<std::mutex> lock(gTextMutex);
    // Converting under the lock spares a copy of the text.
    return gSlots[id].text.ToReal();
}

void SetIntOption(int id, int value) {
    if (options_detail::intValues[id].load(std::memory_order_relaxed) == value) return;
    options_detail::intValues[id].store(value, std::memory_order_relaxed);
    gSlots[id].changed = true;
    NotifyOptionChanged(id);
}

void SetStringOption(int id, const String8& value) {
    OptionSlot& slot = gSlots[id];
    // Read without the lock: only the main thread writes texts, so nothing can change this one
    // meanwhile.
    if (slot.text == value) return;
    {
        std::lock_guard<std::mutex> lock(gTextMutex);
        slot.text = value;
    }
    slot.changed = true;
    // Called after the lock is released; an observer that reads the option with CopyStringOption
    // would otherwise lock the same non-recursive mutex again.
    NotifyOptionChanged(id);
}

void SetRealOption(int id, int decimals, double value) {
    String8 text;
    text.AppendReal(value, decimals);
    // The comparison happens on the formatted text, so a value that formats to the text already
    // stored notifies nobody.
    SetStringOption(id, text);
}

int GetIntOptionDefault(int id) { return gSlots[id].intDefault; }

double GetRealOptionDefault(int id) { return gSlots[id].textDefault.ToReal(); }

bool IsOptionAtDefault(int id) {
    if (!IsRegisteredOption(id)) return false;
    const OptionSlot& slot = gSlots[id];
    if (slot.kind == OptionKind::kTextOption) return slot.text == slot.textDefault;
    return GetIntOption(id) == slot.intDefault;
}

int FindOptionByKey(const String8& key) {
    for (int id = 0; id < gRegisteredBound; ++id) {
        if (IsRegisteredOption(id) && gSlots[id].key.EqualsNoCase(key)) return id;
    }
    return -1;
}

// --- Observers ---

OptionsObserver::OptionsObserver() : m_next(gObserverHead) { gObserverHead = this; }

OptionsObserver::~OptionsObserver() {
    // Walks the links rather than the objects, so the head and a middle entry are unlinked by the
    // same assignment.
    for (OptionsObserver** link = &gObserverHead; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            return;
        }
    }
}

void NotifyOptionChanged(int id) {
    // The link is read after the call: an observer created meanwhile sits at the head
    // and is not called in this pass.
    for (OptionsObserver* observer = gObserverHead; observer;) {
        observer->OptionChanged(id);
        observer = observer->m_next;
    }
}

// --- Registration ---

void RegisterIntOption(int id, const char* key, int defaultValue) {
    OptionSlot& slot = gSlots[id];
    slot.kind = OptionKind::kIntOption;
    slot.key.AssignText(key);
    int value = gSystemHooks ? gSystemHooks->GetIntSetting(key, defaultValue) : defaultValue;
    // Stored directly instead of through SetIntOption, so loading neither marks the slot changed
    // nor reaches the observers.
    options_detail::intValues[id].store(value, std::memory_order_relaxed);
    slot.changed = false;
    slot.intDefault = defaultValue;
    if (gRegisteredBound < id + 1) gRegisteredBound = id + 1;
}

void RegisterStringOption(int id, const char* key, const String8& defaultValue) {
    OptionSlot& slot = gSlots[id];
    slot.kind = OptionKind::kTextOption;
    slot.key.AssignText(key);
    String8 value;
    if (gSystemHooks) {
        gSystemHooks->GetStringSetting(key, value, defaultValue);
    } else {
        value = defaultValue;
    }
    {
        std::lock_guard<std::mutex> lock(gTextMutex);
        // Swapping keeps the locked section short: the settings call comes before it, and the old
        // text is released with the local value after it.
        slot.text.Swap(value);
    }
    slot.changed = false;
    slot.textDefault = defaultValue;
    if (gRegisteredBound < id + 1) gRegisteredBound = id + 1;
}

bool GetBoolSetting(const char* key, bool defaultValue) {
    if (!gSystemHooks) return defaultValue;
    return gSystemHooks->GetIntSetting(key, defaultValue ? 1 : 0) != 0;
}

void SetBoolSetting(const char* key, bool value) {
    if (gSystemHooks) gSystemHooks->SetIntSetting(key, value ? 1 : 0);
}

// --- Options ---

Options::Options() { gOptions = this; }

Options::~Options() {
    {
        std::lock_guard<std::mutex> lock(gTextMutex);
        for (OptionSlot& slot : gSlots) {
            slot.key.Reset();
            slot.text.Reset();
            slot.textDefault.Reset();
        }
    }
    if (gOptions == this) gOptions = nullptr;
}

void Options::Register() {
    String8 resources;
    if (gFileHooks) resources = gFileHooks->GetResourceFolder();
    ScreenRect screen = gUIHooks ? gUIHooks->GetScreenRect() : kFallbackScreen;
    // Integer arithmetic: 320 by 480 is portrait since 480 exceeds 320 + 32, while 1000 by 1100 is
    // not, since 1100 only equals 1000 + 100.
    bool portrait = gUIHooks && screen.height > screen.width + screen.width / 10;
    bool hidesTree = gSystemHooks && gSystemHooks->HidesTreeInPortrait();

    for (int i = 0; i < kOptionRowCount; ++i) {
        const OptionRow& row = kOptionRows[i];
        if (row.kind == OptionKind::kTextOption) {
            String8 value;
            if (row.computed == OptionDefault::kResourceFile) {
                value = resources;
                value.AppendPathComponent(String8(row.textDefault));
            } else {
                value.AssignText(row.textDefault);
            }
            RegisterStringOption(row.id, row.key, value);
            continue;
        }
        int value = row.intDefault;
        switch (row.computed) {
            case OptionDefault::kScreenLeft: value = screen.x; break;
            case OptionDefault::kScreenTop: value = screen.y; break;
            case OptionDefault::kScreenWidth: value = screen.width; break;
            case OptionDefault::kScreenHeight: value = screen.height; break;
            case OptionDefault::kPortrait: value = portrait ? 1 : 0; break;
            case OptionDefault::kTreeInPortrait: value = hidesTree ? 0 : 1; break;
            case OptionDefault::kConstant:
            case OptionDefault::kResourceFile: break;
        }
        RegisterIntOption(row.id, row.key, value);
    }
}

void Options::Save() {
    // Without hooks the changed flags stay set, so a later Save with hooks still writes those
    // options.
    if (!gSystemHooks) return;
    for (int id = 0; id < gRegisteredBound; ++id) {
        OptionSlot& slot = gSlots[id];
        if (!slot.changed || slot.key.IsEmpty()) continue;
        if (slot.kind == OptionKind::kTextOption) {
            gSystemHooks->SetStringSetting(slot.key.Text(), slot.text);
        } else {
            gSystemHooks->SetIntSetting(slot.key.Text(), GetIntOption(id));
        }
        slot.changed = false;
    }
    gSystemHooks->SynchronizeSettings();
}

// Empties the slots, then lets Register fill them again. The stored entry of a kept option is not
// removed, so registration reads it back, but an unsaved change to it is lost with the slot.
void Options::ResetToDefaults() {
    for (int id = 0; id < gRegisteredBound; ++id) {
        OptionSlot& slot = gSlots[id];
        if (slot.key.IsEmpty()) continue;
        if (!IsKeptOnReset(id) && gSystemHooks) gSystemHooks->RemoveSetting(slot.key.Text());
        // Held for one pass of the loop; Register below takes the same mutex through
        // RegisterStringOption, so it must be free by then.
        std::lock_guard<std::mutex> lock(gTextMutex);
        slot.key.Clear();
        slot.text.Clear();
    }
    gRegisteredBound = 0;
    Register();
}

bool Options::IsKeptOnReset(int id) {
    return id == kOptCurrentDate || id == kOptMaxWidth || id == kOptExecutablePath;
}
