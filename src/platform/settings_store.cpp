#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHeader = "# Kovaldi settings: kind (i integer, s text) TAB key TAB value\n";

// Length of the valid UTF-8 sequence at p (at most n bytes), or 0.
size_t ValidSequenceLength(const unsigned char* p, size_t n) {
    unsigned char c = p[0];
    size_t len;
    uint32_t min;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) { len = 2; min = 0x80; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; min = 0x800; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; min = 0x10000; }
    else return 0;
    if (n < len) return 0;
    uint32_t cp = c & (0x7F >> len);
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Control bytes, the backslash and bytes outside valid UTF-8 are escaped, so that a line
// holds exactly one entry and the file stays readable text.
void AppendEscaped(std::string& out, const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        size_t valid = ValidSequenceLength(p + i, n - i);
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7F || valid == 0) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out.append(text, i, valid);
            i += valid;
            continue;
        }
        ++i;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        char e = text[++i];
        if (e == 't') out += '\t';
        else if (e == 'n') out += '\n';
        else if (e == 'r') out += '\r';
        else if (e == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += e;
        }
    }
    return out;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the folder and its missing parents with the given mode; true when it exists.
bool MakeFolders(const std::string& folder, mode_t mode) {
    if (folder.empty()) return false;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode)) return false;
    return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

enum class ReadResult { kRead, kMissing, kFailed };

// A regular file of at most mostBytes, read whole. A pipe is opened without waiting and
// refused like a device, a folder or a file that grows past the limit.
ReadResult ReadRegularFile(const std::string& path, int64_t mostBytes, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kFailed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > mostBytes) {
        ::close(fd);
        return ReadResult::kFailed;
    }
    std::vector<char> block(65536);
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(block.data(), size_t(n));
        if (int64_t(text.size()) > mostBytes) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok ? ReadResult::kRead : ReadResult::kFailed;
}

// A save writes to "<name>.save-XXXXXX" (mkstemp's six letters or digits).
constexpr const char kTempMark[] = ".save-";
constexpr size_t kTempRandomLength = 6;

bool IsTempRandom(const char* p) {
    for (size_t i = 0; i < kTempRandomLength; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(p[i]))) return false;
    }
    return p[kTempRandomLength] == 0;
}

// Removes what saves killed half-way left beside the file. Called under the folder's
// lock, so no save of this folder is under way. Only names of the form a save makes are
// taken: any other file beside the settings, however alike its name, is the user's.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const size_t markLength = sizeof kTempMark - 1;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, base.c_str(), base.size()) != 0) continue;
        const char* rest = name + base.size();
        if (std::strncmp(rest, kTempMark, markLength) == 0 && IsTempRandom(rest + markLength)) {
            ::unlinkat(::dirfd(dir), name, 0);
        }
    }
    ::closedir(dir);
}

// The file a save replaces: a symbolic link's target, so the link stays.
std::string SaveTargetOf(const std::string& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)) {
    if (m_path.empty()) return;
    std::string text;
    ReadResult result = ReadRegularFile(m_path, kMostBytes, text);
    m_readFailed = result == ReadResult::kFailed;
    if (result == ReadResult::kRead) m_values = Parse(text);
}

bool SettingsStore::Get(const std::string& key, Value& value) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    value = it->second;
    return true;
}

bool SettingsStore::Set(const std::string& key, const Value& value) {
    std::lock_guard lock(m_mutex);
    auto [it, inserted] = m_values.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return false;
        it->second = value;
    }
    m_changes[key] = value;
    return true;
}

bool SettingsStore::Remove(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (m_values.erase(key) == 0) return false;
    m_changes[key] = std::nullopt;
    return true;
}

bool SettingsStore::IsDirty() const {
    std::lock_guard lock(m_mutex);
    return !m_changes.empty();
}

namespace {

// Holds an exclusive flock on a folder while it lives. The folder, not the file: a save
// replaces the file, so a lock on the file would be on a file that is gone.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd < 0) return;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd;
};

}  // namespace

bool SettingsStore::Save() {
    std::map<std::string, std::optional<Value>> changes;
    {
        std::lock_guard lock(m_mutex);
        if (m_changes.empty()) return true;
        // A file that exists but could not be read holds settings this store never saw.
        if (m_readFailed) return false;
        changes = m_changes;
    }
    const std::string target = SaveTargetOf(m_path);
    size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    if (folder.empty()) folder = "/";
    if (!MakeFolders(folder, 0700)) return false;
    FolderLock folderLock(folder);
    if (!folderLock.Held()) return false;
    struct stat old;
    bool existed = ::stat(target.c_str(), &old) == 0;
    // Only a regular file is replaced (or a new one made); never a pipe or a device.
    if (existed && !S_ISREG(old.st_mode)) return false;
    // What the file holds now (another process may have saved since this one read it),
    // with this store's changes over it.
    std::map<std::string, Value> merged;
    if (existed) {
        std::string text;
        if (ReadRegularFile(target, kMostBytes, text) != ReadResult::kRead) return false;
        merged = Parse(text);
    }
    for (const auto& [key, value] : changes) {
        if (value) {
            merged[key] = *value;
        } else {
            merged.erase(key);
        }
    }
    const std::string data = Serialize(merged);
    RemoveStaleTemporaries(folder, target.substr(slash == std::string::npos ? 0 : slash + 1));
    std::string temp = target + kTempMark + "XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back(0);
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    if (existed) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(name.data(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    SyncFolderOf(target);
    std::lock_guard lock(m_mutex);
    // Changes made while the file was written stay to be saved; the rest of the store
    // now follows the file.
    for (const auto& [key, value] : changes) {
        auto it = m_changes.find(key);
        if (it != m_changes.end() && it->second == value) m_changes.erase(it);
    }
    std::map<std::string, Value> values = std::move(merged);
    for (const auto& [key, value] : m_changes) {
        if (value) {
            values[key] = *value;
        } else {
            values.erase(key);
        }
    }
    m_values = std::move(values);
    return true;
}

std::string SettingsStore::Serialize(const std::map<std::string, Value>& values) {
    std::string out = kHeader;
    for (const auto& [key, value] : values) {
        out += value.isInt ? "i\t" : "s\t";
        AppendEscaped(out, key);
        out += '\t';
        AppendEscaped(out, value.text);
        out += '\n';
    }
    return out;
}

std::map<std::string, SettingsStore::Value> SettingsStore::Parse(const std::string& text) {
    std::map<std::string, Value> values;
    size_t start = 0;
    while (start < text.size()) {
        // A line ends at LF, CR LF or CR: the file may have been edited elsewhere, and a
        // CR of the file's own is always written escaped.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
        if (line.size() < 3 || line[0] == '#' || line[1] != '\t') continue;
        if (line[0] != 'i' && line[0] != 's') continue;
        size_t tab = line.find('\t', 2);
        if (tab == std::string::npos) continue;
        std::string key = Unescape(line.substr(2, tab - 2));
        if (key.empty() || key.find('\0') != std::string::npos) continue;
        Value value;
        value.isInt = line[0] == 'i';
        value.text = Unescape(line.substr(tab + 1));
        if (value.text.find('\0') != std::string::npos) continue;
        values[key] = value;
    }
    return values;
}
