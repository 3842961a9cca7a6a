// The settings file of the platform hooks: whatever a file holds, parsing it, writing the
// values out and parsing that again gives the same values, and the second text written is
// the first. The store reads the same bytes from a file and answers for every key.
#include <map>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/settings_store.h"

std::string CheckSettingsFile(std::string_view input) {
    std::string text(input);
    std::map<std::string, SettingsStore::Value> values = SettingsStore::Parse(text);
    std::string written = SettingsStore::Serialize(values);
    std::map<std::string, SettingsStore::Value> again = SettingsStore::Parse(written);
    if (again != values) return Describe("values written and read back differ; written", written);
    if (SettingsStore::Serialize(again) != written) return Describe("the written text is no fixed point", written);
    for (const auto& [key, value] : values) {
        if (key.empty() || key.find('\0') != std::string::npos || value.text.find('\0') != std::string::npos)
            return Describe("a key or value the store cannot hold", key);
    }

    SettingsStore store(FuzzFile("settings.txt", input));
    for (const auto& [key, value] : values) {
        SettingsStore::Value stored;
        if (!store.Get(key, stored) || !(stored == value)) return Describe("the store reads a key otherwise", key);
    }
    return {};
}
