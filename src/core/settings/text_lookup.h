#pragma once
// User-visible texts by text id, in the current language or a named one. Every lookup
// answers a copy and is safe from any thread (see translator.h).

#include "core/base/string8.h"
#include "core/settings/translator.h"

String8 GetLangText(int id);
// Language 28 means the current language.
String8 GetLangTextIn(int id, int language);
const String8& GetEmptyText();
// 9 (English) while no translator exists.
int CurrentLanguage();
Translator* GetTranslator();
// Installs the global translator (core start-up; tests). The caller keeps ownership
// and removes it with SetGlobalTranslator(nullptr) before deleting it.
void SetGlobalTranslator(Translator* translator);

// The text of a named placeholder in a language; true when the name is known. A
// colour prefix ("b" black, "w" white) sets `color` even when the suffix is unknown.
bool ResolveTextPlaceholder(const String8& name, int language, int& color, String8& out);
// The text id of a placeholder name, 0 when unknown.
int PlaceholderTextId(const String8& name, int& color);
