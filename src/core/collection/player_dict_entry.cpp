// One player of the player dictionary: name forms, life dates and the texts shown about him.
#include "core/collection/player_dictionary.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"

namespace {

void Trim(String8& text) {
    text.TrimLeft();
    text.TrimRight();
}

}  // namespace

PlayerDictEntry::PlayerDictEntry() = default;

PlayerDictEntry::~PlayerDictEntry() = default;

// The in-class initialisers run first, then the assignment copies the fields; both ways of copying
// share one list of fields.
PlayerDictEntry::PlayerDictEntry(const PlayerDictEntry& other) { *this = other; }

// Written by hand because the alternatives are held by a unique_ptr and need a copy of their own.
// A field added to the class must be added here too, or it is lost when PutInSlot copies an entry
// into its slot.
PlayerDictEntry& PlayerDictEntry::operator=(const PlayerDictEntry& other) {
    if (this == &other) return *this;
    name = other.name;
    alternatives = other.alternatives ? std::make_unique<String8>(*other.alternatives) : nullptr;
    male = other.male;
    female = other.female;
    remark = other.remark;
    note = other.note;
    origin = other.origin;
    status = other.status;
    teacher = other.teacher;
    career = other.career;
    born = other.born;
    died = other.died;
    goStyle = other.goStyle;
    winner = other.winner;
    runnerUp = other.runnerUp;
    matches = other.matches;
    pref = other.pref;
    crossReference = other.crossReference;
    // Only the pointer is copied: both entries then refer to the same store, which neither owns.
    store = other.store;
    return *this;
}

bool PlayerDictEntry::NameInLanguage(int language, String8& out) const {
    out.Clear();
    // kLanguageNeutral, under which SetAlternatives files the joined spellings, is not accepted
    // here, so those do not pass for a name form.
    switch (language) {
        case kLanguageEnglish:
        case kLanguageJapanese:
        case kLanguageKorean:
        case kLanguageSimplifiedChinese:
        case kLanguageTraditionalChinese: break;
        default: return false;
    }
    // Name 0 marks an entry without a player, and the store is null until someone sets it; in both
    // cases out stays empty.
    if (name == 0 || !store) return false;
    store->GetTranslation(name, language, out);
    return !out.IsEmpty();
}

bool PlayerDictEntry::EnglishName(String8& out) const { return NameInLanguage(kLanguageEnglish, out); }
bool PlayerDictEntry::JapaneseName(String8& out) const { return NameInLanguage(kLanguageJapanese, out); }
bool PlayerDictEntry::KoreanName(String8& out) const { return NameInLanguage(kLanguageKorean, out); }
bool PlayerDictEntry::SimplifiedChineseName(String8& out) const {
    return NameInLanguage(kLanguageSimplifiedChinese, out);
}
bool PlayerDictEntry::TraditionalChineseName(String8& out) const {
    return NameInLanguage(kLanguageTraditionalChinese, out);
}

int PlayerDictEntry::NameFormCount() const {
    static constexpr int kLanguages[] = {kLanguageEnglish, kLanguageJapanese, kLanguageKorean,
                                         kLanguageSimplifiedChinese, kLanguageTraditionalChinese};
    int count = 0;
    String8 form;
    for (int language : kLanguages) count += NameInLanguage(language, form) ? 1 : 0;
    return count;
}

void PlayerDictEntry::SetNameForms(const String8& english, const String8& japanese, const String8& korean,
                                   const String8& simplified, const String8& traditional) {
    // Without an English name there is no index to file the translations under, so nothing is
    // changed.
    if (!store || english.IsEmpty()) return;
    name = store->Add(english);
    store->SetTranslation(name, kLanguageJapanese, japanese);
    store->SetTranslation(name, kLanguageKorean, korean);
    store->SetTranslation(name, kLanguageSimplifiedChinese, simplified);
    store->SetTranslation(name, kLanguageTraditionalChinese, traditional);
}

void PlayerDictEntry::SetAlternatives(const String8& spellings) {
    // The entry keeps its own copy even when it has no name yet. The store gets the spellings only
    // once the name is set, so call SetNameForms first.
    alternatives = spellings.IsEmpty() ? nullptr : std::make_unique<String8>(spellings);
    if (store && name != 0) store->SetTranslation(name, kLanguageNeutral, spellings);
}

bool PlayerDictEntry::LifeDates(String8& out) const {
    out.Clear();
    if (born.IsEmpty() && died.IsEmpty()) return false;
    out = born;
    out.Append(" ~ ");
    out.Append(died);
    // Removes the blank left by a missing side: born "1900" without a death gives "1900 ~", a
    // death in 1950 alone gives "~ 1950".
    Trim(out);
    return !out.IsEmpty();
}

bool PlayerDictEntry::Origin(String8& out) const {
    out = origin;
    Trim(out);
    return !out.IsEmpty();
}

int PlayerDictEntry::Age() const {
    int birthYear = born.ToInt();
    if (birthYear == 0) return 0;
    // The living are counted against a fixed year, not today's: born 1990 gives 2017 - 1990 = 27.
    // A death before the birth gives a negative age.
    int lastYear = died.IsEmpty() ? PlayerDictionary::kReferenceYear : died.ToInt();
    return lastYear - birthYear;
}

void PlayerDictEntry::InformationText(String8& out) const {
    struct Paragraph {
        const char* label;
        const String8 PlayerDictEntry::*field;
    };
    // The order here is the order of the paragraphs. The status carries no label.
    static const Paragraph kParagraphs[] = {
        {"", &PlayerDictEntry::status},           {"Career: ", &PlayerDictEntry::career},
        {"Teacher: ", &PlayerDictEntry::teacher}, {"Go style: ", &PlayerDictEntry::goStyle},
        {"Winner: ", &PlayerDictEntry::winner},   {"Runnerup: ", &PlayerDictEntry::runnerUp},
        {"Matches: ", &PlayerDictEntry::matches}, {"Note: ", &PlayerDictEntry::note},
    };
    out.Clear();
    for (const Paragraph& p : kParagraphs) {
        const String8& value = this->*p.field;
        if (value.IsEmpty()) continue;
        // The blank line goes in only when something precedes it, so empty leading fields leave no
        // gap: with status and career empty, the text begins with "Teacher: ".
        if (!out.IsEmpty()) out.Append("\n\n");
        out.Append(p.label);
        out.Append(value);
    }
}

void PlayerDictEntry::BaseName(String8& out) const {
    out.Clear();
    if (!alternatives) return;
    out = *alternatives;
    int cut = -1;
    // The dot of "Sr." or "Jr." belongs to the name, so with either present no dot is taken as a
    // cut.
    if (!out.Contains("Sr.", true) && !out.Contains("Jr.", true)) cut = out.FindChar('.');
    if (cut < 0) {
        // The marks are tried in this order, not by their place in the text: "A, B (C)" is cut at
        // the bracket and gives "A, B". For spellings joined by commas, "A,B" gives the first,
        // "A".
        for (const char* mark : {"(", ",", ";", " = ", " from 20"}) {
            cut = out.Find(mark);
            if (cut >= 0) break;
        }
    }
    if (cut >= 0) out.Truncate(cut);
    Trim(out);
}
