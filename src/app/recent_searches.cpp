/*
 * Packs recent search texts into one newline-joined settings string and unpacks them again.
 * Recording reads the stored list, changes it and writes it back whole, so no copy is kept between
 * calls. Loading cleans again what it splits, and while the system hooks are null it gives an
 * empty list and storing does nothing.
 */
#include "app/recent_searches.h"

#include "core/base/hooks.h"
#include "core/base/string8.h"
#include "kit/string_bridge.h"

namespace {

constexpr QChar kSeparator = QLatin1Char('\n');

void StoreRecentSearches(const QStringList& searches) {
    if (gSystemHooks == nullptr) return;
    String8 joined;
    String8FromQString(searches.join(kSeparator), joined);
    gSystemHooks->SetStringSetting(kRecentSearchesKey, joined);
}

}  // namespace

QString CleanRecentSearch(const QString& text) {
    QString clean;
    int bytes = 0;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) continue;
        // A surrogate pair is four bytes together; each half counts two.
        const int size = c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
        // Checked before the character is taken: with 1023 bytes used, a two-byte letter ends the
        // copy and the result stays at 1023.
        if (bytes + size > kMaxRecentSearchBytes) break;
        bytes += size;
        clean += c;
    }
    // Never end on half a pair.
    if (!clean.isEmpty() && clean.back().isHighSurrogate()) clean.chop(1);
    return clean;
}

QStringList LoadRecentSearches() {
    if (gSystemHooks == nullptr) return {};
    String8 stored;
    gSystemHooks->GetStringSetting(kRecentSearchesKey, stored, String8());
    QStringList searches;
    for (const QString& entry : QStringFromString8(stored).split(kSeparator, Qt::SkipEmptyParts)) {
        const QString clean = CleanRecentSearch(entry);
        // Cleaning can make two entries equal or leave one empty; the first, newer one keeps its
        // place.
        if (clean.isEmpty() || searches.contains(clean)) continue;
        searches.append(clean);
        if (searches.size() == kMaxRecentSearches) break;
    }
    return searches;
}

void RecordRecentSearch(const QString& text) {
    const QString clean = CleanRecentSearch(text);
    if (clean.isEmpty()) return;
    QStringList searches = LoadRecentSearches();
    // Removing before prepending keeps a repeated text from standing in the list twice.
    searches.removeAll(clean);
    searches.prepend(clean);
    while (searches.size() > kMaxRecentSearches) searches.removeLast();
    StoreRecentSearches(searches);
}

void ClearRecentSearches() { StoreRecentSearches({}); }
