// The player dictionary: a file is loaded into a dictionary of its own, every entry is
// asked for everything it can tell, and lookups by name (each name form and spelling of
// every entry, and pieces of the input) must answer what a search slot by slot answers.
// The text import of the maintenance tools then reads the same bytes into it.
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

// What each entry answers to, in slot order: the reference for the lookups.
struct Holder {
    int slot;
    std::vector<String8> forms;
    std::vector<String8> spellings;
};

std::vector<Holder> Holders(const PlayerDictionary& dictionary) {
    std::vector<Holder> holders;
    String8 form;
    for (int slot = 1; slot < PlayerDictionary::kSlotCount; ++slot) {
        PlayerDictEntry* entry = dictionary.EntryAt(slot);
        if (!entry) continue;
        Holder holder{slot, {}, {}};
        for (int language : kLanguages) {
            if (entry->NameInLanguage(language, form)) holder.forms.push_back(form);
        }
        if (const String8* alternatives = entry->Alternatives()) {
            int count = alternatives->CountFields(',');
            for (int i = 0; i < count; ++i) {
                alternatives->GetField(i, form, ',');
                holder.spellings.push_back(form);
            }
        }
        holders.push_back(std::move(holder));
    }
    return holders;
}

// The first entry one of whose name forms is the name, else the first with that spelling.
int SearchSlots(const std::vector<Holder>& holders, const String8& name, bool alsoAlternatives) {
    for (const Holder& holder : holders) {
        for (const String8& form : holder.forms)
            if (form == name) return holder.slot;
    }
    if (!alsoAlternatives) return 0;
    for (const Holder& holder : holders) {
        for (const String8& spelling : holder.spellings)
            if (spelling == name) return holder.slot;
    }
    return 0;
}

std::string CheckLookup(const PlayerDictionary& dictionary, const std::vector<Holder>& holders, const String8& name) {
    for (bool alternatives : {false, true}) {
        int expected = SearchSlots(holders, name, alternatives);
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
std::vector<String8> Names(const std::vector<Holder>& holders, std::string_view input) {
    std::vector<String8> names;
    for (const Holder& holder : holders) {
        names.insert(names.end(), holder.forms.begin(), holder.forms.end());
        for (size_t i = 0; i < holder.spellings.size() && i < 8; ++i) names.push_back(holder.spellings[i]);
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
    std::vector<Holder> holders = Holders(dictionary);
    for (const String8& name : Names(holders, input)) {
        std::string failure = CheckLookup(dictionary, holders, name);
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
    // One dictionary for both readers: making one costs more than reading a small file.
    StringStore store(256);
    PlayerDictionary dictionary(&store);
    dictionary.Load(String8(path.c_str()));
    std::string failure = CheckDictionary(dictionary, input);
    if (!failure.empty()) return failure;
    dictionary.ImportText(String8(std::string(input).c_str()));
    failure = CheckDictionary(dictionary, input);
    if (!failure.empty()) failure += " (after the text import)";
    return failure;
}
