/*
 * Keeps texts per language in two parallel lists, ids in one and owned heap copies in the other,
 * so a change has to touch the same position in both. Add appends without a search, Set removes
 * and then adds, and Get looks a language up by its position. GetJoined walks kPreferredLanguages
 * instead of insertion order.
 */
#include "core/settings/lang_string.h"

#include <utility>

#include "core/settings/text_lookup.h"

LangString::LangString(int language, const String8& text) { Add(language, text); }

LangString::LangString(const LangString& other) {
    m_languages = other.m_languages;
    // Copies the texts themselves, since both objects delete what their own list points to.
    for (String8* text : other.m_texts) m_texts.Append(new String8(*text));
}

LangString::~LangString() { Clear(); }

LangString& LangString::operator=(const LangString& other) {
    // The copy is complete before the swap, so self-assignment works and the old texts go with the
    // temporary.
    LangString copy(other);
    Swap(copy);
    return *this;
}

void LangString::Swap(LangString& other) {
    std::swap(m_languages, other.m_languages);
    std::swap(static_cast<List&>(m_texts), static_cast<List&>(other.m_texts));
}

void LangString::Add(int language, const String8& text) {
    m_languages.Append(language);
    m_texts.Append(new String8(text));
}

void LangString::Set(int language, const String8& text) {
    Remove(language);
    Add(language, text);
}

bool LangString::Remove(int language) {
    int position = m_languages.IndexOf(language);
    // Positions count from 1 with 0 for absent, hence the minus one for GetAt and RemoveAt.
    if (position == 0) return false;
    String8* text = m_texts.GetAt(position - 1);
    m_languages.RemoveAt(position - 1);
    m_texts.List::RemoveAt(position - 1);
    delete text;
    return true;
}

void LangString::Clear() {
    m_texts.Clear();
    m_languages.Clear();
}

const String8& LangString::Get(int language) const {
    int position = m_languages.IndexOf(language);
    return position == 0 ? GetEmptyText() : *m_texts.GetAt(position - 1);
}

const String8& LangString::GetFirst() const { return m_texts.IsEmpty() ? GetEmptyText() : *m_texts.Head(); }

LanguageSet LangString::GetLanguages() const {
    LanguageSet set;
    for (int64_t language : m_languages) set.Add(int(language));
    return set;
}

void LangString::GetJoined(const LanguageSet& set, char separator, String8& out) const {
    out.Clear();
    for (int language : kPreferredLanguages) {
        if (!set.Contains(language)) continue;
        const String8& text = Get(language);
        if (text.IsEmpty()) continue;
        if (!out.IsEmpty()) out.AppendChar(separator);
        out.Append(text);
    }
    // With a set of German and a single neutral text, the loop finds nothing and the neutral text
    // is used.
    if (out.IsEmpty() && !set.Contains(kLanguageNeutral) && m_languages.Contains(kLanguageNeutral)) {
        out = Get(kLanguageNeutral);
    }
}
