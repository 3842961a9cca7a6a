#pragma once
// System services on Linux: identity and version, a monotonic clock, sleeping, and the
// settings store kept in one file under the user's XDG config folder.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/hooks.h"

class SettingsStore;

class SystemHooksLinux : public SystemHooks {
public:
    // The settings file is <config home>/kovaldi/settings; both become current at once.
    SystemHooksLinux();
    explicit SystemHooksLinux(const std::string& settingsPath);
    // Writes unsaved settings out before going away.
    ~SystemHooksLinux() override;

    void GetAppVersion(String8& version, bool& isTestVersion) override;
    void GetProductName(String8& name) override;
    void GetOSVersion(String8& text) override;
    uint64_t GetMilliseconds() override;
    void SleepMilliseconds(int milliseconds) override;
    void SetBusy(bool busy) override;
    unsigned GetProcessorCount() override;
    bool IsMainThread() override;
    void PumpEvents() override;
    int GetIntSetting(const char* key, int defaultValue) override;
    void SetIntSetting(const char* key, int value) override;
    void GetStringSetting(const char* key, String8& value, const String8& defaultValue) override;
    // Bytes that are not valid UTF-8 are stored with U+FFFD in their place.
    void SetStringSetting(const char* key, const String8& value) override;
    void RemoveSetting(const char* key) override;
    void SynchronizeSettings() override;
    bool GetFullUserName(String8& name) override;
    bool HasApplicationMenu() override;
    bool IsSandboxed() override;
    bool HidesTreeInPortrait() override;
    bool IsRetinaDisplay() override;
    bool IsPortrait() override;

    // Observers of the settings store: each hears every change of a stored value, on the
    // thread that made it, after the change. Answers an id for RemoveSettingsObserver.
    using SettingsObserver = std::function<void(const char* key)>;
    int AddSettingsObserver(SettingsObserver observer);
    void RemoveSettingsObserver(int id);

    const std::string& SettingsPath() const;

    // The four numbers of a version text as the version algorithm reads them: each read
    // from where the previous one ended plus one separator; missing ones count as 0.
    static void ParseVersion(const String8& text, int numbers[4]);

private:
    void NotifySettingsChanged(const char* key);

    std::unique_ptr<SettingsStore> m_store;
    std::mutex m_observerMutex;
    std::vector<std::pair<int, SettingsObserver>> m_observers;
    int m_nextObserverId = 1;
};
