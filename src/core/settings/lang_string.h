#pragma once
// LangString: one text in several languages at once, as (language, text) pairs in
// insertion order. Lookups find a language's first pair.

#include "core/base/list.h"
#include "core/base/list_of.h"
#include "core/base/string8.h"
#include "core/settings/language_set.h"

class LangString {
public:
    LangString() = default;
    LangString(int language, const String8& text);
    LangString(const LangString& other);
    virtual ~LangString();
    LangString& operator=(const LangString& other);
    void Swap(LangString& other);

    // Appends the pair without looking for the language.
    void Add(int language, const String8& text);
    // Replaces the language's pair, which moves to the end.
    void Set(int language, const String8& text);
    // Removes the language's first pair; true when there was one.
    bool Remove(int language);
    void Clear();

    // The language's text; the empty text when it has none.
    const String8& Get(int language) const;
    const String8& GetFirst() const;
    LanguageSet GetLanguages() const;
    // The texts of the set's languages in preference order, separated by `separator`;
    // the neutral text when none of them has one and the set lacks neutral.
    void GetJoined(const LanguageSet& set, char separator, String8& out) const;

    int Count() const { return m_languages.Count(); }

private:
    List m_languages;             // language ids
    OwnerListOf<String8> m_texts;  // the text of each language, at the same position
};
