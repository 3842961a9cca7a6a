#pragma once
// The settings file: integer and text values by key, read once. A save writes only what
// this store changed since its last save over what the file holds at that moment, under
// a lock on the file's folder (flock), so that two processes saving one file keep each
// other's keys; what the other process saved is then seen here too. The write goes to a
// temporary file in the same folder, is flushed to disk and then renamed over the old
// file, so a crash or a full disk leaves either the old file or the new one, never a mix;
// the temporary files of saves that were killed are removed by the next save. A settings
// path that is a symbolic link is written through: the temporary file lies beside the
// link's target and replaces it, so the link stays.
// Keys and values may hold any bytes but NUL; the file keeps TABs, line breaks and other
// control bytes escaped.
//
// Only a regular file of at most 64 MB is read, without waiting on a pipe. A settings
// file that exists but could not be read (another kind of file, too large, no access,
// a read error) is never written over: the store starts empty and Save leaves the file
// as it is.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class SettingsStore {
public:
    struct Value {
        bool isInt = false;
        std::string text;  // an integer is kept as its decimal text
        bool operator==(const Value&) const = default;
    };

    static constexpr int64_t kMostBytes = int64_t(64) << 20;

    // Reads the file at path; a missing or unreadable file gives an empty store.
    explicit SettingsStore(std::string path);

    const std::string& Path() const { return m_path; }
    // The file exists but could not be read: it is kept, and nothing is saved.
    bool ReadFailed() const { return m_readFailed; }
    bool Get(const std::string& key, Value& value) const;
    // Answer whether the store changed.
    bool Set(const std::string& key, const Value& value);
    bool Remove(const std::string& key);
    bool IsDirty() const;
    // Writes the file when something changed since the last write; answers false when the
    // write failed or the file could not be read (the old file is then left as it was and
    // the store stays dirty).
    bool Save();

    // The file's text for a set of values, and back; lines that do not parse are skipped.
    static std::string Serialize(const std::map<std::string, Value>& values);
    static std::map<std::string, Value> Parse(const std::string& text);

private:
    std::string m_path;
    mutable std::mutex m_mutex;
    std::map<std::string, Value> m_values;
    // What changed since the last save: the new value, or none for a removed key.
    std::map<std::string, std::optional<Value>> m_changes;
    bool m_readFailed = false;
};
