// The translator's TMX file: reading it into the tables, switching languages, and
// writing the tables back.
#include <algorithm>
#include <bit>
#include <mutex>

#include "core/base/hooks.h"
#include "core/base/xml_file_writer.h"
#include "core/base/xml_reader.h"
#include "core/settings/language.h"
#include "core/settings/tmx_reader.h"
#include "core/settings/translator.h"

namespace {

// Texts go in by the unit's "tuid"; units without one, or outside 1 to 6799, store
// nothing (SetText and SetNote ignore such ids).
class TranslatorUnitReader : public TmxUnitHandler {
public:
    explicit TranslatorUnitReader(Translator& translator) : m_translator(translator) {}
    void BeginUnit(XMLReader& reader) override { m_id = reader.GetAttributeInt("tuid", 0); }
    // SetText and SetNote each take the exclusive lock, so ReadFile must not hold it while the
    // units come in.
    void Segment(int language, const String8& text) override { m_translator.SetText(m_id, text, language); }
    void Note(const String8& note) override { m_translator.SetNote(m_id, note); }

private:
    Translator& m_translator;
    int m_id = 0;
};

String8 Attr(const char* name) { return String8(name); }

}  // namespace

void Translator::ReadFile(const String8& path) {
    TranslatorUnitReader reader(*this);
    ReadTmxFile(path, reader);
    // Storing the units has flagged them as changed; a freshly read file must count as unmodified,
    // so the flags are cleared once reading is over.
    std::unique_lock lock(m_mutex);
    std::fill(m_changed.get(), m_changed.get() + kTextIdCount, 0u);
    m_modified = false;
    m_idListValid = false;
}

// A new language alone leaves the tables as they are; a new path empties and refills them.
// ClearAll and ReadFile lock for themselves, so no lock may be held here when they are called.
void Translator::Load(int language, const String8& path) {
    bool samePath;
    {
        std::shared_lock lock(m_mutex);
        samePath = path == m_filePath;
    }
    if (samePath && language == CurrentLanguage()) return;
    if (!samePath) {
        ClearAll();  // the tables stay, their entries go
        ReadFile(path);
    }
    std::unique_lock lock(m_mutex);
    m_filePath = path;
    // Tested only after the reading, which is what creates the table of a language met for the
    // first time.
    bool usable = language == kLanguageEnglish || (IsLanguage(language) && m_tables[language]);
    m_currentLanguage.store(usable ? language : kLanguageEnglish, std::memory_order_relaxed);
}

void Translator::Reload() {
    ClearAll();
    // FilePath answers a copy, so the path stays valid while ReadFile works without the lock.
    ReadFile(FilePath());
}

int Translator::CountWords(int language, int lacking) const {
    std::shared_lock lock(m_mutex);
    if (!IsLanguage(language) || !m_tables[language]) return 0;
    int words = 0;
    for (int id = 1; id < kTextIdCount; ++id) {
        const String8& text = m_tables[language][id];
        if (text.IsEmpty()) continue;
        if (lacking >= 0 && HasTextLocked(id, lacking)) continue;
        words += text.CountWords();
    }
    return words;
}

// Bit n stands for language n: tables with codes at 1 and 3 give 2 + 8 = 10.
uint32_t Translator::GetLanguages() const {
    std::shared_lock lock(m_mutex);
    uint32_t mask = 0;
    String8 code;
    for (int language = 0; language < kLanguageCount; ++language) {
        if (m_tables[language] && LanguageCode(language, code)) mask |= uint32_t(1) << language;
    }
    return mask;
}

int Translator::CountLanguages() const { return std::popcount(GetLanguages()); }

// With mask 10, n = 0 gives 1, n = 1 gives 3, and n = 2 runs out and gives 0.
int Translator::GetNthLanguage(int n) const {
    uint32_t mask = GetLanguages();
    for (int language = 0; language < kLanguageCount; ++language) {
        if (!((mask >> language) & 1)) continue;
        if (n-- == 0) return language;
    }
    return 0;
}

bool Translator::WriteFile(const String8& path, bool notes, bool onlyChanged, int language) const {
    XMLFileWriter writer(path);
    if (!writer.IsOpen()) return false;
    String8 version;
    // Without hooks the version attribute is written empty. The hook is asked before the lock is
    // taken, so it doesn't run under it.
    if (gSystemHooks) {
        bool testVersion = false;
        gSystemHooks->GetAppVersion(version, testVersion);
    }
    // Lookups of stored texts can go on under the shared lock during the writing; edits and
    // fallbacks that store have to wait.
    std::shared_lock lock(m_mutex);
    {
        // The braces end the tmx and body elements before Close is called.
        XMLElement tmx("tmx", writer);
        writer.WriteAttribute(Attr("version"), Attr("1.4"));
        {
            XMLElement header("header", writer);
            writer.WriteAttribute(Attr("creationtool"), Attr("Kovaldi"));
            writer.WriteAttribute(Attr("creationtoolversion"), version);
            writer.WriteAttribute(Attr("datatype"), Attr("PlainText"));
            writer.WriteAttribute(Attr("segtype"), Attr("sentence"));
            writer.WriteAttribute(Attr("adminlang"), Attr("en-us"));
            writer.WriteAttribute(Attr("srclang"), Attr("en"));
            writer.WriteAttribute(Attr("o-tmf"), Attr("unknown"));
        }
        XMLElement body("body", writer);
        String8 code;
        for (int id = 1; id < kTextIdCount; ++id) {
            const String8& english = m_tables[kLanguageEnglish][id];
            uint32_t changed = m_changed[id];
            // A unit needs an English text: a change to an id without one is not written.
            if (english.IsEmpty() || (onlyChanged && changed == 0)) continue;
            // With onlyChanged, the flags pick the variants too: changed == 8 lets language 3 pass
            // and holds back the others.
            auto wanted = [&](int bit) { return !onlyChanged || ((changed >> bit) & 1); };
            XMLElement unit("tu", writer);
            writer.WriteAttributeInt(Attr("tuid"), id);
            auto writeVariant = [&](const char* languageCode, const String8& text) {
                XMLElement tuv("tuv", writer);
                writer.WriteAttribute(Attr("xml:lang"), String8(languageCode));
                XMLElement seg("seg", writer);
                writer.WriteText(text);
            };
            if (wanted(kLanguageEnglish)) writeVariant("en", english);
            for (int other = 1; other < kLanguageCount; ++other) {
                // English was handled above whichever language is asked for, so it is skipped
                // here.
                if (other == kLanguageEnglish || (language != 0 && other != language)) continue;
                const String8* text = Entry(id, other);
                // LanguageCode also fills code for the variant below; a language without a code is
                // left out.
                if (!text || text->IsEmpty() || !LanguageCode(other, code) || !wanted(other)) continue;
                writeVariant(code.Text(), *text);
            }
            const String8& note = m_tables[kLanguageNeutral][id];
            if (notes && !note.IsEmpty() && wanted(0)) {
                XMLElement noteElement("note", writer);
                writer.WriteText(note);
            }
        }
    }
    return writer.Close();
}

// Writing leaves the change flags set, so a second call writes the same units again unless
// something clears them.
bool Translator::WriteChanges(const String8& path) const { return WriteFile(path, true, true, 0); }

bool Translator::WriteAll(const String8& path, bool) const { return WriteFile(path, true, false, 0); }
