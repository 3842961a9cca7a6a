/*
 * Holds the process-wide StringStore behind an atomic pointer and translates texts through it.
 * EnsureGameInfoStore has to run before the dictionary can take part; until then lookups give
 * empty text and translation falls back to the fixed texts.
 */
#include "core/settings/game_info_dictionary.h"

#include <atomic>
#include <mutex>

#include "core/settings/text_lookup.h"

namespace {

std::atomic<StringStore*> gGameInfoStore{nullptr};
std::mutex gCreateMutex;

constexpr int kFirstFixedText = 3800;
constexpr int kLastFixedText = 3810;

}  // namespace

StringStore* GetGameInfoStore() { return gGameInfoStore.load(std::memory_order_acquire); }

StringStore* EnsureGameInfoStore() {
    std::lock_guard lock(gCreateMutex);
    // Tested under the lock, so of two threads starting together the second finds the first one's
    // store. The release store below lets readers without the lock see a fully built object.
    StringStore* store = gGameInfoStore.load(std::memory_order_acquire);
    if (!store) {
        store = new StringStore(kGameInfoStoreCapacity);
        gGameInfoStore.store(store, std::memory_order_release);
    }
    return store;
}

String8 GetGameInfoText(int index) {
    StringStore* store = GetGameInfoStore();
    return store ? store->GetEntry(index) : String8();
}

bool TranslateGameInfoText(String8& text, bool translate, int language) {
    Translator* translator = GetTranslator();
    if (language == kLanguageEnglish || !translator) return false;
    if (StringStore* store = GetGameInfoStore()) {
        String8 shown;
        store->GetTextInLanguage(store->Add(text), language, translate, shown);
        // An unchanged result counts as no translation and leads on to the fixed texts.
        if (shown != text) {
            text = shown;
            return true;
        }
    }
    for (int id = kFirstFixedText; id <= kLastFixedText; ++id) {
        if (translator->GetText(id, kLanguageEnglish) == text) {
            text = translator->GetText(id, language);
            return true;
        }
    }
    return false;
}

bool TranslateGameInfo(String8& text, bool translate) {
    return TranslateGameInfoText(text, translate, CurrentLanguage());
}
