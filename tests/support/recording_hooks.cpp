/*
 * Stands in for the platform's system, file, user interface and text services, with settings,
 * clipboard and file names held in memory. Each constructor puts its object into the matching
 * global pointer, through which other code can reach it. The destructor clears that pointer only
 * if it still refers to the same object, so a hook installed later stays in place. Several system
 * calls also leave a line in `log`, in the order they came.
 */
#include "recording_hooks.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

// --- System ---

RecordingSystemHooks::RecordingSystemHooks() { gSystemHooks = this; }
RecordingSystemHooks::~RecordingSystemHooks() {
    if (gSystemHooks == this) gSystemHooks = nullptr;
}

void RecordingSystemHooks::GetAppVersion(String8& v, bool& isTestVersion) {
    v.AssignText(version.c_str());
    int parts[4] = {0, 0, 0, 0};
    const char* p = version.c_str();
    for (int i = 0; i < 4 && *p; ++i) {
        // atoi stops at the dot, so each pass reads one number before moving past the next dot.
        parts[i] = std::atoi(p);
        p = std::strchr(p, '.');
        if (!p) break;
        ++p;
    }
    isTestVersion = parts[3] != 0;
}

void RecordingSystemHooks::GetProductName(String8& name) { name.AssignText("Kovaldi"); }
void RecordingSystemHooks::GetOSVersion(String8& text) { text.AssignText("0.0.0"); }
// By default time stands still unless `milliseconds` is changed. With the real clock, the time
// since the first such call is added to that value; the starting point is static and so shared by
// all instances.
uint64_t RecordingSystemHooks::GetMilliseconds() {
    if (!realClock) return milliseconds;
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return milliseconds + uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
// Does not wait: it moves the clock on, so code that sleeps until a deadline reaches it at once.
void RecordingSystemHooks::SleepMilliseconds(int ms) { milliseconds += uint64_t(ms); }
void RecordingSystemHooks::SetBusy(bool busy) { log.push_back(busy ? "busy" : "idle"); }

int RecordingSystemHooks::GetIntSetting(const char* key, int defaultValue) {
    auto it = settings.find(key);
    // The default serves only for a missing key; a stored text that does not begin with a number
    // reads as 0.
    return it == settings.end() ? defaultValue : int(std::strtoll(it->second.c_str(), nullptr, 10));
}

void RecordingSystemHooks::SetIntSetting(const char* key, int value) {
    settings[key] = std::to_string(value);
    log.push_back(std::string("set ") + key + "=" + std::to_string(value));
}

void RecordingSystemHooks::GetStringSetting(const char* key, String8& value, const String8& defaultValue) {
    auto it = settings.find(key);
    // A key stored with an empty text counts as present and does not bring back the default.
    if (it == settings.end()) {
        value = defaultValue;
    } else {
        value.AssignChars(it->second.data(), int(it->second.size()));
    }
}

void RecordingSystemHooks::SetStringSetting(const char* key, const String8& value) {
    // Copied by length rather than up to a zero byte.
    settings[key] = std::string(value.Text(), size_t(value.Length()));
    log.push_back(std::string("set ") + key + "=" + settings[key]);
}

void RecordingSystemHooks::RemoveSetting(const char* key) {
    // Removing an absent key changes nothing, yet it is logged all the same.
    settings.erase(key);
    log.push_back(std::string("remove ") + key);
}

void RecordingSystemHooks::SynchronizeSettings() {
    ++syncCount;
    log.push_back("sync");
}

bool RecordingSystemHooks::GetFullUserName(String8& name) {
    name.AssignText("Test User");
    return true;
}

// --- Files ---

RecordingFileHooks::RecordingFileHooks(const char* resources, const char* documents)
    : documentsFolder(documents), resourceFolder(resources) {
    gFileHooks = this;
}
RecordingFileHooks::~RecordingFileHooks() {
    if (gFileHooks == this) gFileHooks = nullptr;
}

void RecordingFileHooks::CreateFolder(const String8& path) { createdFolders.emplace_back(path.Text()); }

void RecordingFileHooks::BeginFolderEnumeration(const String8&) {
    // A second start during a listing is ignored and the position kept. The listing ends only when
    // NextFile has run out of names.
    if (listing) return;
    listing = true;
    next = 0;
}

bool RecordingFileHooks::NextFile(String8& path) {
    if (!listing) return false;
    // The call that finds no more files closes the listing and leaves `path` as it was; the next
    // BeginFolderEnumeration then starts from the first file.
    if (next >= files.size()) {
        listing = false;
        return false;
    }
    path.AssignText(files[next++].c_str());
    return true;
}

// --- User interface ---

RecordingUIHooks::RecordingUIHooks() { gUIHooks = this; }
RecordingUIHooks::~RecordingUIHooks() {
    if (gUIHooks == this) gUIHooks = nullptr;
}

bool RecordingUIHooks::GetClipboardText(String8& text) {
    text.AssignChars(clipboard.data(), int(clipboard.size()));
    // An empty clipboard still sets `text`, but reports false.
    return !clipboard.empty();
}

bool RecordingUIHooks::SetClipboardText(const String8& text) {
    clipboard.assign(text.Text(), size_t(text.Length()));
    return true;
}

// --- Text encodings ---

RecordingTextHooks::RecordingTextHooks() { gTextHooks = this; }
RecordingTextHooks::~RecordingTextHooks() {
    if (gTextHooks == this) gTextHooks = nullptr;
}

TextEncoding RecordingTextHooks::EncodingOfCharsetName(const String8& name) {
    // Works on an upper-case copy, so the names match in either case and the caller's text is
    // unchanged. Names that are not recognised count as UTF-8.
    String8 upper(name);
    upper.ToUpper();
    if (upper.EqualsText("ISO-8859-1") || upper.EqualsText("LATIN1")) return kEncodingLatin1;
    return kEncodingUTF8;
}

void RecordingTextHooks::CharsetNameOfEncoding(TextEncoding encoding, String8& name) {
    if (encoding == kEncodingUTF8) name.AssignText("UTF-8");
    else if (encoding == kEncodingLatin1) name.AssignText("ISO-8859-1");
    else name.Reset();
}

void RecordingTextHooks::EncodingDisplayName(TextEncoding encoding, String8& name) {
    CharsetNameOfEncoding(encoding, name);
}

// Converts only Latin-1; another encoding or null bytes give an empty text, though the call is
// still recorded.
void RecordingTextHooks::DecodeBytes(const char* bytes, TextEncoding encoding, String8& out) {
    decodeCalls.push_back(encoding);
    String8 result;
    if (encoding == kEncodingLatin1 && bytes) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p) {
            if (*p < 0x80) {
                result.AppendChar(char(*p));
            } else {
                // Latin-1 values equal their code points, so those from 0x80 up become two UTF-8
                // bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
                result.AppendChar(char(0xC0 | (*p >> 6)));
                result.AppendChar(char(0x80 | (*p & 0x3F)));
            }
        }
    }
    // Assigned last, so `bytes` may point into the text of `out` itself.
    out = result;
}
