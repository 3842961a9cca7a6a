/*
 * Answers text and language queries through one global translator pointer, with fixed replies
 * while it is null.
 */
#include "core/settings/text_lookup.h"

#include <atomic>

namespace {

// The release store and acquire loads make sure that a thread seeing the pointer also sees the
// translator as it was built.
std::atomic<Translator*> gTranslator{nullptr};

// Without a translator no table exists: every id shows "TODO: n", and nothing is stored.
String8 TextWithoutTranslator(int id) {
    if (!Translator::IsValidId(id) || id == 0) return String8();
    String8 text("TODO: ");
    text.AppendInt(id);
    return text;
}

}  // namespace

Translator* GetTranslator() { return gTranslator.load(std::memory_order_acquire); }

void SetGlobalTranslator(Translator* translator) { gTranslator.store(translator, std::memory_order_release); }

String8 GetLangTextIn(int id, int language) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // replaces it.
    Translator* translator = GetTranslator();
    return translator ? translator->GetText(id, language) : TextWithoutTranslator(id);
}

String8 GetLangText(int id) { return GetLangTextIn(id, kLanguageCurrent); }

const String8& GetEmptyText() {
    // Static, so the returned reference stays valid.
    static const String8 empty;
    return empty;
}

int CurrentLanguage() {
    Translator* translator = GetTranslator();
    return translator ? translator->CurrentLanguage() : kLanguageEnglish;
}

String8 String8::InitFromTextId(int id, int language) { return GetLangTextIn(id, language); }
