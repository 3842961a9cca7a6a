/*
 * Starts and stops the translator and the dictionaries. Start-up can be repeated: existing objects
 * are kept and loaded again.
 */
#include "core/settings/text_tables.h"

#include <atomic>

#include "core/collection/player_dictionary.h"
#include "core/settings/game_info_dictionary.h"
#include "core/settings/text_lookup.h"

namespace {

// The translator InitTextTables made; one that a caller installed stays the caller's.
Translator* gOwnTranslator = nullptr;
std::atomic<PlayerDictionary*> gPlayerDictionary{nullptr};

}  // namespace

bool InitTextTables(int language, const String8& languageFile, const String8&, const String8& dictionaryFile) {
    if (Translator* translator = GetTranslator()) {
        // Reloads in place, so pointers from GetTranslator stay valid.
        translator->Load(language, languageFile);
    } else {
        gOwnTranslator = new Translator(languageFile.Text(), language);
        SetGlobalTranslator(gOwnTranslator);
    }
    EnsureGameInfoStore();
    PlayerDictionary* dictionary = gPlayerDictionary.load(std::memory_order_acquire);
    // Made once and reused, so pointers from GetPlayerDictionary survive a second start.
    if (!dictionary) {
        dictionary = new PlayerDictionary();
        gPlayerDictionary.store(dictionary, std::memory_order_release);
    }
    dictionary->Load(dictionaryFile);
    return true;
}

void ExitTextTables() {
    // The global pointer is cleared before the delete, so later lookups do not reach a deleted
    // object. A different translator installed since then stays in place.
    if (gOwnTranslator && GetTranslator() == gOwnTranslator) SetGlobalTranslator(nullptr);
    delete gOwnTranslator;
    // Lets a second exit delete null, which does nothing.
    gOwnTranslator = nullptr;
    String8::FreeUTF32Buffer();
}

PlayerDictionary* GetPlayerDictionary() { return gPlayerDictionary.load(std::memory_order_acquire); }
