// The player dictionary: a file is loaded into a dictionary of its own, every entry is
// asked for everything it can tell, and lookups by name (each name form and spelling of
// every entry, and pieces of the input) must answer what a search slot by slot answers.
// The text import of the maintenance tools reads the same bytes.
#include <string>
#include <vector>

#include "core/base/list.h"
#include "core/collection/player_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"
#include "fuzz/fuzz_check.h"

namespace {

constexpr int kLanguages[] = {kLanguageEnglish, kLanguageJapanese, kLanguageKorean, kLanguageSimplifiedChinese,
                              kLanguageTraditionalChinese};

// The first entry one of whose name forms is the name, else the first with that spelling.
int SearchSlots(const PlayerDictionary& dictionary, const String8& name, bool alsoAlternatives) {
    String8 form;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (!entry) continue;
        for (int language : kLanguages) {
            if (entry->NameInLanguage(language, form) && form == name) return slot;
        }
    }
    if (!alsoAlternatives) return 0;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (!entry || !entry->Alternatives()) continue;
        int count = entry->Alternatives()->CountFields(',');
        for (int i = 0; i < count; ++i) {
            entry->Alternatives()->GetField(i, form, ',');
            if (form == name) return slot;
        }
    }
    return 0;
}

std::string CheckLookup(const PlayerDictionary& dictionary, const String8& name) {
    for (bool alternatives : {false, true}) {
        int expected = SearchSlots(dictionary, name, alternatives);
        int found = dictionary.FindIndex(name, alternatives);
        if (found != expected) {
            return Describe("a lookup answers another slot than a search slot by slot", name.Text()) + ": " +
                   std::to_string(found) + " instead of " + std::to_string(expected);
        }
        PlayerDictEntry* entry = dictionary.Find(name, alternatives);
        if (entry != (expected == 0 ? nullptr : dictionary.EntryAt(expected))) return "Find and FindIndex disagree";
    }
    String8 out;
    for (int language : kLanguages) dictionary.NameInLanguage(name, language, out);
    List slots;
    dictionary.SlotsReferring(name, slots);
    return {};
}

// Every name and spelling the dictionary holds, and pieces of the input between markup.
std::vector<String8> Names(const PlayerDictionary& dictionary, std::string_view input) {
    std::vector<String8> names;
    String8 form;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (!entry) continue;
        for (int language : kLanguages) {
            if (entry->NameInLanguage(language, form)) names.push_back(form);
        }
        if (const String8* alternatives = entry->Alternatives()) {
            int count = alternatives->CountFields(',');
            for (int i = 0; i < count && i < 8; ++i) {
                alternatives->GetField(i, form, ',');
                names.push_back(form);
            }
        }
    }
    std::string piece;
    int pieces = 0;
    for (size_t i = 0; i <= input.size() && pieces < 16; ++i) {
        char c = i < input.size() ? input[i] : '<';
        if (c == '<' || c == '>' || c == ',' || c == '\n' || c == '|' || c == 0) {
            if (!piece.empty()) names.emplace_back(piece.c_str()), ++pieces;
            piece.clear();
        } else {
            piece += c;
        }
    }
    names.emplace_back();
    return names;
}

std::string CheckDictionary(PlayerDictionary& dictionary, std::string_view input) {
    String8 out;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (!entry) continue;
        entry->LifeDates(out);
        entry->Origin(out);
        (void)entry->Age();
        entry->InformationText(out);
        entry->BaseName(out);
        (void)entry->NameFormCount();
        entry->JapaneseName(out);
        entry->KoreanName(out);
        entry->SimplifiedChineseName(out);
        entry->TraditionalChineseName(out);
        for (int language : kLanguages) dictionary.NameInLanguage(slot, language, out);
        String8 reference;
        PlayerDictionary::ParseReference(entry->note, reference);
    }
    for (const String8& name : Names(dictionary, input)) {
        std::string failure = CheckLookup(dictionary, name);
        if (!failure.empty()) return failure;
    }
    String8 text(std::string(input.substr(0, 4096)).c_str());
    dictionary.MentionsPlayer(text);
    dictionary.CheckAges(out);
    (void)PlayerDictionary::ParsePdxNumber(text);
    return {};
}

}  // namespace

std::string CheckPlayerDictionary(std::string_view input) {
    EnsureFuzzCore();
    std::string path = FuzzFile("onomasticon.xml", input);
    {
        StringStore store(256);
        PlayerDictionary dictionary(&store);
        dictionary.Load(String8(path.c_str()));
        std::string failure = CheckDictionary(dictionary, input);
        if (!failure.empty()) return failure;
    }
    StringStore store(256);
    PlayerDictionary dictionary(&store);
    String8 text(std::string(input).c_str());
    dictionary.ImportText(text);
    std::string failure = CheckDictionary(dictionary, input);
    if (!failure.empty()) failure += " (text import)";
    return failure;
}
