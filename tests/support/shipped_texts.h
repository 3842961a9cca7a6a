#pragma once
// The shipped translation file, installed as the global translator for the life of the
// object; the previous one comes back afterwards.

#include <cstdlib>
#include <string>

#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/settings/translator.h"

class ShippedTexts {
public:
    ShippedTexts()
        : m_translator((std::string(std::getenv("KOVALDI_RESOURCES")) + "/language.tmx").c_str(), kLanguageEnglish),
          m_previous(GetTranslator()) {
        SetGlobalTranslator(&m_translator);
    }
    ~ShippedTexts() { SetGlobalTranslator(m_previous); }
    ShippedTexts(const ShippedTexts&) = delete;
    ShippedTexts& operator=(const ShippedTexts&) = delete;

private:
    Translator m_translator;
    Translator* m_previous;
};
