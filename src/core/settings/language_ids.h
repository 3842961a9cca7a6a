#pragma once
// Language ids: the numbers 0 to 31 under which texts are stored per language.

constexpr int kLanguageCount = 32;
constexpr int kLanguageNeutral = 0;             // no language: the translators' notes
constexpr int kLanguageSimplifiedChinese = 4;
constexpr int kLanguageGerman = 7;
constexpr int kLanguageEnglish = 9;             // the source language and last fallback
constexpr int kLanguageTraditionalChinese = 23;
constexpr int kLanguageCurrent = 28;            // in a lookup: whatever language is current
