/*
 * Fills a display entry from the player dictionary and adds the player's record from a tab's
 * players list. PlayerDictInfoForName finds the entry, copies its name forms and texts, and calls
 * PlayerGamesText for the games line. The two sources are independent: an unknown name ends the
 * work before the tab is looked at, while a missing tab leaves only the games text empty.
 */
#include "app/player_dict_lookup.h"

#include "core/collection/game_group.h"
#include "core/collection/player_array.h"
#include "core/collection/player_dictionary.h"
#include "core/command/games_tab.h"
#include "core/settings/string_store.h"
#include "kit/string_bridge.h"

// The record is put together from the list's own cell texts, so its figures read as the players
// list gives them. The store is checked first because the name is looked up by what the store's
// Add returns for it.
QString PlayerGamesText(const String8& name, GamesTab* tab) {
    if (tab == nullptr) return QString();
    PlayerArray& players = tab->Group().players;
    if (players.Store() == nullptr) return QString();
    const int index = players.IndexOfPlayer(players.Store()->Add(name));
    if (index < 0 || index >= players.Count()) return QString();
    String8 games, wins, losses, rate;
    players.CellText(index, PlayerArray::kColumnGames, games);
    players.CellText(index, PlayerArray::kColumnWins, wins);
    players.CellText(index, PlayerArray::kColumnLosses, losses);
    players.CellText(index, PlayerArray::kColumnWinRate, rate);
    return QStringFromString8(games) + QStringLiteral(" (") + QStringFromString8(wins) + QStringLiteral("+ ") +
           QStringFromString8(losses) + QStringLiteral("-: ") + QStringFromString8(rate) + QStringLiteral("%)");
}

PlayerDictInfo PlayerDictInfoForName(const String8& name, const PlayerDictionary* dictionary, GamesTab* tab) {
    PlayerDictInfo info;
    if (dictionary == nullptr) return info;
    const PlayerDictEntry* entry = dictionary->Find(name, true);
    if (entry == nullptr) return info;
    auto text = [](const String8& value) { return QStringFromString8(value); };
    String8 value;
    // The heading is the name that was asked for, not a form read from the entry, and the games
    // text below is looked up by the same name.
    info.setNameEnglish(text(name));
    entry->JapaneseName(value);
    info.setNameKanji(text(value));
    entry->KoreanName(value);
    info.setNameHangul(text(value));
    entry->SimplifiedChineseName(value);
    info.setNameSimplified(text(value));
    entry->TraditionalChineseName(value);
    info.setNameTraditional(text(value));
    info.setLangPref(QString());
    // Each form is compared with those set before it, so the first of several equal forms stays.
    // With kanji A, hangul B, simplified A and traditional C, only the simplified form is cleared.
    if (info.nameHangul() == info.nameKanji()) info.setNameHangul(QString());
    if (info.nameSimplified() == info.nameKanji() || info.nameSimplified() == info.nameHangul()) {
        info.setNameSimplified(QString());
    }
    if (info.nameTraditional() == info.nameKanji() || info.nameTraditional() == info.nameHangul() ||
        info.nameTraditional() == info.nameSimplified()) {
        info.setNameTraditional(QString());
    }
    // The list is stored with bare commas: "A,B" becomes "(A, B)". A null or empty list leaves the
    // field empty, so no empty brackets are shown.
    if (const String8* alternatives = entry->Alternatives(); alternatives != nullptr && !alternatives->IsEmpty()) {
        QString names = text(*alternatives);
        names.replace(QLatin1Char(','), QStringLiteral(", "));
        info.setAltNames(QStringLiteral("(") + names + QStringLiteral(")"));
    }
    entry->LifeDates(value);
    info.setLifeDates(text(value));
    entry->Origin(value);
    info.setOrigin(text(value));
    info.setStatus(text(entry->status));
    info.setTeacher(text(entry->teacher));
    info.setCareer(text(entry->career));
    info.setGoStyle(text(entry->goStyle));
    info.setStory(text(entry->note));
    info.setWinner(text(entry->winner));
    info.setRunnerup(text(entry->runnerUp));
    info.setMatches(text(entry->matches));
    info.setGames(PlayerGamesText(name, tab));
    info.setIsFemale(entry->female);
    return info;
}
