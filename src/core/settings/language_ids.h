#pragma once
// Language ids: the numbers 0 to 31 under which texts are stored per language.

constexpr int kLanguageCount = 32;
constexpr int kLanguageNeutral = 0;             // no language: the translators' notes
constexpr int kLanguageSimplifiedChinese = 4;
constexpr int kLanguageGerman = 7;
constexpr int kLanguageEnglish = 9;             // the source language and last fallback
constexpr int kLanguageTraditionalChinese = 23;
constexpr int kLanguageCurrent = 28;            // in a lookup: whatever language is current

// The other languages with texts of their own.
constexpr int kLanguageCzech = 5;
constexpr int kLanguageDanish = 6;
constexpr int kLanguageGreek = 8;
constexpr int kLanguageSpanish = 10;
constexpr int kLanguageFinnish = 11;
constexpr int kLanguageFrench = 12;
constexpr int kLanguageHebrew = 13;
constexpr int kLanguageHungarian = 14;
constexpr int kLanguageItalian = 16;
constexpr int kLanguageJapanese = 17;
constexpr int kLanguageKorean = 18;
constexpr int kLanguageDutch = 19;
constexpr int kLanguageNorwegian = 20;
constexpr int kLanguagePolish = 21;
constexpr int kLanguagePortuguese = 22;
constexpr int kLanguageRomanian = 24;
constexpr int kLanguageRussian = 25;
constexpr int kLanguageSlovak = 27;
constexpr int kLanguageSwedish = 29;
constexpr int kLanguageTurkish = 31;
