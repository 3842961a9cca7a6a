/*
 * Compares game records field by field, treating texts as equal when their decomposed Unicode
 * forms match. Each text pair is first compared as bytes, and only differing pairs are validated
 * and normalized through ICU.
 */
#include "gen2/go_game_record.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

namespace Gen2 {

namespace {

// The NFD form, or nothing when the bytes are not valid UTF-8 (a lenient conversion would
// turn different invalid bytes into the same replacement character).
bool decomposed(const std::string& text, icu::UnicodeString& out) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // A null buffer of size 0 makes this a dry run that validates and counts; the overflow error
    // is the expected outcome for valid, non-empty text.
    u_strFromUTF8(nullptr, 0, &length, text.data(), int32_t(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    // ICU calls do nothing when handed a failed status, so the expected overflow must be cleared
    // first.
    status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return false;
    out = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
    return U_SUCCESS(status);
}

bool textsEqual(const BWArray<std::string>& a, const BWArray<std::string>& b) {
    return canonicallyEqual(a.black, b.black) && canonicallyEqual(a.white, b.white);
}

}  // namespace

bool canonicallyEqual(const std::string& a, const std::string& b) {
    // Besides saving the conversion, this is the only way invalid UTF-8 can compare equal, since
    // the decomposition below rejects it.
    if (a == b) return true;
    icu::UnicodeString da, db;
    if (!decomposed(a, da) || !decomposed(b, db)) return false;
    return da == db;
}

bool operator==(const GoGameRecord& a, const GoGameRecord& b) {
    // The comparison is written by hand because a defaulted one would compare texts as bytes; a
    // new field counts only once it is added here.
    return a.initialSetup == b.initialSetup && a.initialPlayer == b.initialPlayer && a.tree == b.tree &&
           textsEqual(a.playerName, b.playerName) && textsEqual(a.playerID, b.playerID) &&
           a.playerKind == b.playerKind && a.playerStatus == b.playerStatus && a.computerLevel == b.computerLevel &&
           a.state == b.state && a.result == b.result && canonicallyEqual(a.opening, b.opening) &&
           canonicallyEqual(a.matchState, b.matchState) && a.lastModification == b.lastModification &&
           a.isDeleted == b.isDeleted && canonicallyEqual(a.matchID, b.matchID) &&
           canonicallyEqual(a.event, b.event) && canonicallyEqual(a.place, b.place) &&
           canonicallyEqual(a.date, b.date) && canonicallyEqual(a.round, b.round);
}

}  // namespace Gen2
