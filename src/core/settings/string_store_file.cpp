// Reading a TMX file of game-information texts into a string store.
#include "core/base/xml_reader.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "core/settings/tmx_reader.h"

namespace {

// English texts are added as they come (the last one is the unit's entry); the Japanese,
// Korean and Simplified Chinese texts wait for the end of the unit. Traditional Chinese
// and other languages are not read.
class GameInfoUnitReader : public TmxUnitHandler {
public:
    explicit GameInfoUnitReader(StringStore& store) : m_store(store) {}

    void BeginUnit(XMLReader&) override {
        m_entry = -1;
        for (String8& text : m_held) text.Clear();
    }
    void Segment(int language, const String8& text) override {
        if (language == kLanguageEnglish) {
            m_entry = m_store.Add(text);
            return;
        }
        for (int i = 0; i < kHeldCount; ++i) {
            if (kHeldLanguages[i] == language) m_held[i] = text;
        }
    }
    void EndUnit() override {
        if (m_entry < 0) return;
        for (int i = 0; i < kHeldCount; ++i) {
            if (!m_held[i].IsEmpty()) m_store.SetTranslation(m_entry, kHeldLanguages[i], m_held[i]);
        }
    }

private:
    static constexpr int kHeldCount = 3;
    static constexpr int kHeldLanguages[kHeldCount] = {kLanguageJapanese, kLanguageKorean, kLanguageSimplifiedChinese};

    StringStore& m_store;
    int m_entry = -1;
    String8 m_held[kHeldCount];
};

}  // namespace

bool StringStore::ReadFile(const String8& path) {
    GameInfoUnitReader reader(*this);
    return ReadTmxFile(path, reader);
}
