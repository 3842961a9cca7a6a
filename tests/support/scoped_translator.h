#pragma once
// A translator with empty tables, installed as the global one for the life of the
// object; the previous one comes back afterwards.

#include "core/settings/text_lookup.h"

class ScopedTranslator {
public:
    explicit ScopedTranslator(int language = kLanguageEnglish)
        : m_translator("", language), m_previous(GetTranslator()) {
        SetGlobalTranslator(&m_translator);
    }
    ~ScopedTranslator() { SetGlobalTranslator(m_previous); }
    ScopedTranslator(const ScopedTranslator&) = delete;
    ScopedTranslator& operator=(const ScopedTranslator&) = delete;

    Translator& operator*() { return m_translator; }
    Translator* operator->() { return &m_translator; }

private:
    Translator m_translator;
    Translator* m_previous;
};
