/*
 * Keeps the text tables behind a reader-writer lock and answers lookups from them, filling gaps on
 * the way. GetText tries LookUpStored under the shared lock; when a fallback has to be stored, it
 * repeats the lookup under the exclusive lock and stores the text itself. Edits pass through
 * SetTextLocked, which also sets the change flags, while texts stored by fallbacks set none.
 * Whatever is stored marks the id list as outdated.
 */
#include "core/settings/translator.h"

#include <mutex>

namespace {

constexpr int kCopiedBuiltInSource = 3543;  // id 1704 shows this id's English text

String8 TodoText(int id) {
    String8 text("TODO: ");
    text.AppendInt(id);
    return text;
}

}  // namespace

// The English and notes tables must exist before the other methods run, since these index them
// without a null check. Both arrays start zeroed, so no id counts as changed.
Translator::Translator(const char* filePath, int language)
    : m_filePath(filePath ? filePath : ""),
      m_changed(new uint32_t[kTextIdCount]()),
      m_idList(new int[kTextIdCount]()) {
    m_tables[kLanguageEnglish].reset(new String8[kTextIdCount]);
    m_tables[kLanguageNeutral].reset(new String8[kTextIdCount]);
    ReadFile(m_filePath);
    bool usable = language == kLanguageEnglish || (IsLanguage(language) && m_tables[language]);
    m_currentLanguage.store(usable ? language : kLanguageEnglish, std::memory_order_relaxed);
}

Translator::~Translator() = default;

String8 Translator::FilePath() const {
    std::shared_lock lock(m_mutex);
    return m_filePath;
}

bool Translator::IsModified() const {
    std::shared_lock lock(m_mutex);
    return m_modified;
}

// The pointer leads into the table, so it may be used only while the caller holds the lock. Null
// means no table or an id out of range; an empty text still gives a pointer.
const String8* Translator::Entry(int id, int language) const {
    if (!IsLanguage(language) || !m_tables[language] || !IsValidId(id)) return nullptr;
    return &m_tables[language][id];
}

String8& Translator::EnsureEntry(int id, int language) {
    if (!m_tables[language]) m_tables[language].reset(new String8[kTextIdCount]);
    return m_tables[language][id];
}

// The lookup in order: the language's own text; for Traditional Chinese the Simplified
// one; a built-in text, for a language that has a table; English, made "TODO: n" when
// empty. The two fallbacks store what they produce; without `mayStore` they answer
// false instead, and the caller retries under the exclusive lock.
bool Translator::LookUpStored(int id, int language, String8& out) const {
    const String8* own = Entry(id, language);
    if (own && !own->IsEmpty()) {
        out = *own;
        return true;
    }
    if (language == kLanguageTraditionalChinese) {
        const String8* simplified = Entry(id, kLanguageSimplifiedChinese);
        if (simplified && !simplified->IsEmpty()) {
            out = *simplified;
            return true;
        }
    }
    String8 builtIn;
    // Without a table (own is null) a built-in text is passed over, because there is nowhere to
    // store it and lookups create no table.
    if (own && GetBuiltInText(id, m_tables[kLanguageEnglish][kCopiedBuiltInSource], builtIn)) return false;
    const String8& english = m_tables[kLanguageEnglish][id];
    if (english.IsEmpty() && id != 0) return false;
    out = english;
    return true;
}

String8 Translator::GetText(int id, int language) {
    if (!IsValidId(id) || id == 0) return String8();
    language = Resolve(language);
    String8 out;
    {
        std::shared_lock lock(m_mutex);
        if (LookUpStored(id, language, out)) return out;
    }
    // A shared lock can't be upgraded, so it is released first and the lookup has to be repeated.
    std::unique_lock lock(m_mutex);
    if (LookUpStored(id, language, out)) return out;  // another thread stored it meanwhile
    String8 builtIn;
    if (Entry(id, language) && GetBuiltInText(id, m_tables[kLanguageEnglish][kCopiedBuiltInSource], builtIn)) {
        m_tables[language][id] = builtIn;
        m_idListValid = false;
        return builtIn;
    }
    String8& english = m_tables[kLanguageEnglish][id];
    if (english.IsEmpty()) {
        english = TodoText(id);
        m_idListValid = false;
    }
    return english;
}

void Translator::SetText(int id, const String8& text, int language) {
    std::unique_lock lock(m_mutex);
    SetTextLocked(id, text, Resolve(language));
}

void Translator::SetTextLocked(int id, const String8& text, int language) {
    if (!IsStorableId(id) || !IsLanguage(language)) return;
    String8& entry = EnsureEntry(id, language);
    if (entry == text) return;
    entry = text;
    // One bit per language: language 3 sets 8, the bit WriteFile and IsChangedIn test.
    m_changed[id] |= 1u << language;
    m_modified = true;
    m_idListValid = false;
}

void Translator::SetTodoText(int id) {
    if (!IsValidId(id)) return;
    std::unique_lock lock(m_mutex);
    m_tables[kLanguageEnglish][id] = id == 0 ? String8() : TodoText(id);
    m_idListValid = false;
}
