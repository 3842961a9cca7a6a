#include "core/gtp/gtp_engines.h"

#include <vector>

#include "core/base/hooks.h"
#include "core/gtp/gtp_connection.h"
#include "core/settings/option_slots.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"

namespace {

std::vector<std::string> splitAtTabs(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\t', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::string blanked(std::string field) {
    for (char& c : field) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return field;
}

// The option for the core and the stored key for the next start, both at once.
void writeThrough(int id, const std::string* text) {
    SetStringOption(id, String8(text != nullptr ? text->c_str() : ""));
    const String8& key = OptionKey(id);
    if (gSystemHooks == nullptr || key.IsEmpty()) return;
    if (text != nullptr) {
        gSystemHooks->SetStringSetting(key.Text(), String8(text->c_str()));
    } else {
        gSystemHooks->RemoveSetting(key.Text());
    }
    gSystemHooks->SynchronizeSettings();
}

}  // namespace

std::optional<GTPEngineData> GTPEngineUserDefaults::loadEngine(int slot) {
    if (slot < 0 || slot >= kGTPEngineSlots) return std::nullopt;
    String8 stored;
    CopyStringOption(kOptGTPEngine0 + slot, stored);
    const std::vector<std::string> parts = splitAtTabs(stored.Text());
    if (parts.size() < 3) return std::nullopt;
    return GTPEngineData{parts[0], parts[1], parts[2], {}};
}

void GTPEngineUserDefaults::saveEngine(int slot, const GTPEngineData& engine) {
    if (slot < 0 || slot >= kGTPEngineSlots) return;
    const std::string entry = blanked(engine.name) + "\t" + blanked(engine.executable) + "\t" + blanked(engine.commandLine);
    writeThrough(kOptGTPEngine0 + slot, &entry);
}

void GTPEngineUserDefaults::removeEngine(int slot) {
    if (slot < 0 || slot >= kGTPEngineSlots) return;
    writeThrough(kOptGTPEngine0 + slot, nullptr);
}

std::optional<int> GTPEngineUserDefaults::firstFreeIndex() {
    for (int slot = 0; slot < kGTPEngineSlots; ++slot) {
        if (!loadEngine(slot)) return slot;
    }
    return std::nullopt;
}

bool testEngine(GTPEngineData& engine) {
    GTPConnection connection;
    // Empty pieces are dropped as for a game: "--mode  gtp" must test what a game runs.
    connection.setApplicationArgument(engine.executable, engine.commandLine);
    GTPError error = GTPError::okay;
    if (!connection.connect(error)) {
        switch (error) {
            case GTPError::notFound: engine.status = "\u274C App not found"; break;
            case GTPError::notExecutable: engine.status = "\u274C App not executable"; break;
            case GTPError::cantLaunch: engine.status = "\u274C Can\u2019t launch"; break;
            case GTPError::okay:
            case GTPError::cantConnect: engine.status = "\u274C Can\u2019t connect"; break;
        }
        return false;
    }
    engine.status = "\u2705 " + connection.gtpName() + " " + connection.version();
    if (engine.name.empty()) engine.name = connection.gtpName() + " " + connection.version();
    connection.disconnect();
    return true;
}

std::string hintEngineName() {
    String8 name;
    CopyStringOption(kOptGTPEngineForHint, name);
    return name.Text();
}

void setHintEngineName(const std::optional<std::string>& name) {
    if (name) {
        const std::string text = blanked(*name);
        writeThrough(kOptGTPEngineForHint, &text);
    } else {
        writeThrough(kOptGTPEngineForHint, nullptr);
    }
}
