#pragma once
// The settings file: integer and text values by key, read once and written out whole.
// A write goes to a temporary file in the same folder, is flushed to disk and then
// renamed over the old file, so a crash or a full disk leaves either the old file or
// the new one, never a mix. Keys and values may hold any bytes but NUL; the file keeps
// TABs, line breaks and other control bytes escaped.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class SettingsStore {
public:
    struct Value {
        bool isInt = false;
        std::string text;  // an integer is kept as its decimal text
        bool operator==(const Value&) const = default;
    };

    // Reads the file at path; a missing or unreadable file gives an empty store.
    explicit SettingsStore(std::string path);

    const std::string& Path() const { return m_path; }
    bool Get(const std::string& key, Value& value) const;
    // Answer whether the store changed.
    bool Set(const std::string& key, const Value& value);
    bool Remove(const std::string& key);
    bool IsDirty() const;
    // Writes the file when something changed since the last write; answers false when the
    // write failed (the old file is then left as it was and the store stays dirty).
    bool Save();

    // The file's text for a set of values, and back; lines that do not parse are skipped.
    static std::string Serialize(const std::map<std::string, Value>& values);
    static std::map<std::string, Value> Parse(const std::string& text);

private:
    std::string m_path;
    mutable std::mutex m_mutex;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
};
