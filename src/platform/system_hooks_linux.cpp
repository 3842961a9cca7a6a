/*
 * Answers the core's questions about the Linux system it runs on: versions, time, processors, the
 * user's name and the stored settings. Constructing the object installs it as gSystemHooks, and
 * destroying it uninstalls it and saves. Settings are read and changed in the SettingsStore in
 * memory, and observers are told when a setter or a removal really changed something. The file is
 * written only by SynchronizeSettings and the destructor.
 */
#include "platform/system_hooks_linux.h"

#include <pwd.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/settings/alert_queue.h"
#include "platform/icu_text.h"
#include "platform/settings_store.h"
#include "platform/xdg_folders.h"

namespace {

// The clock's origin belongs to the process, not to one hooks object, so the core's
// times stay comparable across a restart of the core.
constexpr int64_t kNoOrigin = INT64_MIN;
// Set once, by the first GetMilliseconds of the process, and not changed after that.
std::atomic<int64_t> gClockOrigin{kNoOrigin};

int64_t MonotonicNanoseconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// An integer read as the store reads stored text: blanks skipped, optional sign, digits;
// text that holds no number gives 0.
int64_t ReadStoredInteger(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    // Parsing stops at the first character that is not a digit, and a number too large for 64 bits
    // gives the nearest limit.
    return std::strtoll(p, nullptr, 10);
}

// A null key becomes the empty key, which is never found: the setters refuse it and the store's
// parser drops it.
std::string Key(const char* key) { return key ? std::string(key) : std::string(); }

constexpr int kAlertSettingsUnreadable = 4957;

}  // namespace

SystemHooksLinux::SystemHooksLinux() : SystemHooksLinux(SettingsFilePath()) {}

SystemHooksLinux::SystemHooksLinux(const std::string& settingsPath)
    : m_store(std::make_unique<SettingsStore>(settingsPath)) {
    gSystemHooks = this;
    // Told once: the file is kept, and this run's settings are not saved.
    if (m_store->ReadFailed())
        PostAlertWithText(kAlertSettingsUnreadable, String8(m_store->Path().c_str()), kAlertWarning, true);
}

SystemHooksLinux::~SystemHooksLinux() {
    // Another hooks object may have been installed since; its pointer must stay.
    if (gSystemHooks == this) gSystemHooks = nullptr;
    // Save does not check for an empty path itself and would start a temporary file in the current
    // folder, so both callers test first.
    if (!m_store->Path().empty()) m_store->Save();
}

const std::string& SystemHooksLinux::SettingsPath() const { return m_store->Path(); }

// Fills all four numbers; those past the end of the text are 0, so a version of three parts does
// not count as a test version.
void SystemHooksLinux::ParseVersion(const String8& text, int numbers[4]) {
    int pos = 0;
    for (int i = 0; i < 4; ++i) {
        numbers[i] = pos < text.Length() ? text.ToInt(pos) : 0;
        ++pos;  // exactly one separator
    }
}

void SystemHooksLinux::GetAppVersion(String8& version, bool& isTestVersion) {
    version.AssignText(KV_VERSION_TEXT);
    int numbers[4];
    ParseVersion(version, numbers);
    isTestVersion = numbers[3] != 0;
}

void SystemHooksLinux::GetProductName(String8& name) { name.AssignText("Kovaldi"); }

void SystemHooksLinux::GetOSVersion(String8& text) {
    int numbers[4] = {0, 0, 0, 0};
    struct utsname info;
    // If uname fails the zeros stay and the text is "0.0.0".
    if (::uname(&info) == 0) ParseVersion(String8(info.release), numbers);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld.%ld.%ld", long(numbers[0]), long(numbers[1]), long(numbers[2]));
    text.AssignText(buffer);
}

uint64_t SystemHooksLinux::GetMilliseconds() {
    int64_t now = MonotonicNanoseconds();
    int64_t origin = gClockOrigin.load(std::memory_order_acquire);
    if (origin == kNoOrigin) {
        // The first caller sets the origin and gets 0. On failure the exchange loads the winner's
        // value into origin, which the subtraction below then uses.
        if (gClockOrigin.compare_exchange_strong(origin, now, std::memory_order_acq_rel)) return 0;
        // Another thread set the origin first; origin now holds its value.
    }
    // A thread that read the clock just before another set the origin has now below origin;
    // without the test the unsigned result would wrap to a huge time. Otherwise 12,900,000 ns past
    // the origin gives 12.
    return now > origin ? uint64_t(now - origin) / 1000000 : 0;
}

void SystemHooksLinux::SleepMilliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 splits into 1 second and 500,000,000 nanoseconds, as tv_nsec must stay below one
    // second.
    timespec remaining{milliseconds / 1000, long(milliseconds % 1000) * 1000000};
    // A signal ends nanosleep early and leaves the unslept time in remaining, so the loop sleeps
    // only the rest.
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

void SystemHooksLinux::SetBusy(bool) {}

unsigned SystemHooksLinux::GetProcessorCount() {
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? unsigned(n) : 1;
}

// On Linux the thread id of a process's first thread equals the process id.
bool SystemHooksLinux::IsMainThread() { return ::syscall(SYS_gettid) == ::getpid(); }

// The desktop shell runs its own event loop; the platform layer has none to pump.
void SystemHooksLinux::PumpEvents() {}

int SystemHooksLinux::GetIntSetting(const char* key, int defaultValue) {
    SettingsStore::Value value;
    if (!m_store->Get(Key(key), value)) return defaultValue;
    // Keeps the low 32 bits, so a stored "4294967297" reads as 1. The entry's kind is not checked:
    // text entries are read as numbers too.
    return int(uint32_t(uint64_t(ReadStoredInteger(value.text))));
}

void SystemHooksLinux::SetIntSetting(const char* key, int value) {
    if (!key || !*key) return;
    // Set answers false for an equal value, so observers hear only of changes. The kind counts as
    // well: 5 stored over the text "5" is a change.
    if (m_store->Set(key, SettingsStore::Value{true, std::to_string(value)})) NotifySettingsChanged(key);
}

void SystemHooksLinux::GetStringSetting(const char* key, String8& value, const String8& defaultValue) {
    SettingsStore::Value stored;
    if (!m_store->Get(Key(key), stored)) {
        // The caller may pass one object as both result and default; it then already holds the
        // answer.
        if (&value != &defaultValue) value = defaultValue;
        return;
    }
    value.AssignChars(stored.text.data(), int(stored.text.size()));
}

void SystemHooksLinux::SetStringSetting(const char* key, const String8& value) {
    if (!key || !*key) return;
    // Repaired before it is stored, so the comparison in Set sees the repaired text and setting
    // the same ill-formed text twice notifies once.
    SettingsStore::Value stored{false, RepairUTF8(value.Text(), size_t(value.Length()))};
    if (m_store->Set(key, stored)) NotifySettingsChanged(key);
}

void SystemHooksLinux::RemoveSetting(const char* key) {
    if (key && m_store->Remove(key)) NotifySettingsChanged(key);
}

void SystemHooksLinux::SynchronizeSettings() {
    // A save can also bring in keys another process wrote; observers are not told of those.
    if (!m_store->Path().empty()) m_store->Save();
}

bool SystemHooksLinux::GetFullUserName(String8& name) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, and 16384 bytes are used then. The strings
    // in entry point into this buffer, so it must outlive their use.
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    std::string full;
    // A user without an entry gives 0 with found left null, so both are tested. The name falls
    // back from the comment field to the login name, then to USER, and may end up empty.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // The comment field holds "Full Name,room,phone,..."; its first part is the name.
        if (found->pw_gecos) full = std::string(found->pw_gecos).substr(0, std::string(found->pw_gecos).find(','));
        if (full.empty() && found->pw_name) full = found->pw_name;
    }
    if (full.empty()) {
        const char* user = std::getenv("USER");
        if (user) full = user;
    }
    full = RepairUTF8(full.data(), full.size());
    name.AssignChars(full.data(), int(full.size()));
    return true;
}

bool SystemHooksLinux::HasApplicationMenu() { return true; }
bool SystemHooksLinux::IsSandboxed() { return false; }
bool SystemHooksLinux::HidesTreeInPortrait() { return false; }
bool SystemHooksLinux::IsRetinaDisplay() { return false; }
bool SystemHooksLinux::IsPortrait() { return false; }

int SystemHooksLinux::AddSettingsObserver(SettingsObserver observer) {
    std::lock_guard lock(m_observerMutex);
    // Ids are not reused, so removing an old id cannot hit a newer observer.
    int id = m_nextObserverId++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void SystemHooksLinux::RemoveSettingsObserver(int id) {
    std::lock_guard lock(m_observerMutex);
    std::erase_if(m_observers, [id](const auto& entry) { return entry.first == id; });
}

void SystemHooksLinux::NotifySettingsChanged(const char* key) {
    // Call a copy, so an observer may add or remove observers.
    std::vector<std::pair<int, SettingsObserver>> observers;
    {
        std::lock_guard lock(m_observerMutex);
        observers = m_observers;
    }
    // Runs without the lock, since the mutex is not recursive. An observer removed during the
    // round may still be called from the copy, so what it refers to must live until then.
    for (auto& [id, observer] : observers) observer(key);
}
