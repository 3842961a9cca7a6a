#pragma once
// Test doubles of the four platform hooks. Each records what the core asked of it and
// answers from a plain in-memory state; constructing one makes it current, and
// destroying it clears the global when it is still current.

#include <map>
#include <string>
#include <vector>

#include "core/base/hooks.h"

class RecordingSystemHooks : public SystemHooks {
public:
    RecordingSystemHooks();
    ~RecordingSystemHooks() override;

    void GetAppVersion(String8& version, bool& isTestVersion) override;
    void GetProductName(String8& name) override;
    void GetOSVersion(String8& text) override;
    uint64_t GetMilliseconds() override;
    void SleepMilliseconds(int milliseconds) override;
    void SetBusy(bool busy) override;
    unsigned GetProcessorCount() override { return 2; }
    bool IsMainThread() override { return true; }
    void PumpEvents() override {}
    int GetIntSetting(const char* key, int defaultValue) override;
    void SetIntSetting(const char* key, int value) override;
    void GetStringSetting(const char* key, String8& value, const String8& defaultValue) override;
    void SetStringSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    void SynchronizeSettings() override;
    bool GetFullUserName(String8& name) override;
    bool HasApplicationMenu() override { return true; }
    bool IsSandboxed() override { return false; }
    bool IsRetinaDisplay() override { return false; }
    bool IsPortrait() override { return false; }
    bool HidesTreeInPortrait() override { return false; }

    // What the store holds; an int setting is kept as its decimal text.
    std::map<std::string, std::string> settings;
    // Every call that changed the store, in order: "set key=value", "remove key", "sync".
    std::vector<std::string> log;
    std::string version = "1.0.0";
    uint64_t milliseconds = 0;  // advanced by SleepMilliseconds
    // When set, the clock also runs with real time, for code that works until a deadline.
    bool realClock = false;
    int syncCount = 0;
};

class RecordingFileHooks : public FileHooks {
public:
    explicit RecordingFileHooks(const char* resources = "/resources", const char* documents = "/documents");
    ~RecordingFileHooks() override;

    const String8& GetDocumentsFolder() override { return documentsFolder; }
    const String8& GetSettingsFolder() override { return documentsFolder; }
    const String8& GetResourceFolder() override { return resourceFolder; }
    const String8& GetSpareFolder() override { return documentsFolder; }
    void CreateFolder(const String8& path) override;
    void BeginFolderEnumeration(const String8& folder) override;
    bool NextFile(String8& path) override;

    String8 documentsFolder;
    String8 resourceFolder;
    std::vector<std::string> files;  // what a listing answers, already joined
    std::vector<std::string> createdFolders;
    size_t next = 0;
    bool listing = false;
};

class RecordingUIHooks : public UIHooks {
public:
    RecordingUIHooks();
    ~RecordingUIHooks() override;

    ScreenRect GetScreenRect() override { return ScreenRect{0, 0, 480, 320}; }
    void SetBusyCursor(bool busy) override { busyCalls.push_back(busy); }
    bool GetClipboardText(String8& text) override;
    bool SetClipboardText(const String8& text) override;
    void PlaySound(unsigned sound) override { sounds.push_back(sound); }

    std::string clipboard;
    std::vector<bool> busyCalls;
    std::vector<unsigned> sounds;
};

// Knows UTF-8 and Latin-1 only: enough to see that the core asks for decoding.
class RecordingTextHooks : public TextHooks {
public:
    RecordingTextHooks();
    ~RecordingTextHooks() override;

    TextEncoding EncodingOfCharsetName(const String8& name) override;
    void CharsetNameOfEncoding(TextEncoding encoding, String8& name) override;
    void EncodingDisplayName(TextEncoding encoding, String8& name) override;
    void DecodeBytes(const char* bytes, TextEncoding encoding, String8& out) override;

    std::vector<TextEncoding> decodeCalls;
};
