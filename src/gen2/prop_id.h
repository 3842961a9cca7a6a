#pragma once
// Property ids of the second core's record model and the table that gives each id its
// value type, SGF label and flags. Raw values: none 0, unknown 1, then move 21 and one
// more for each further id, up to last 241.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Gen2 {

enum class PropID : int64_t {
    none = 0,
    unknown = 1,
    move = 21,
    moveBlack, moveWhite, rsgnBlack, rsgnWhite, ignoreKo, captures, sequence, setup, addBlack, addWhite,
    addEmpty, player, illegal, value, deadStone, terr, terrBlack, terrWhite, terrMoyo, unsettled, terrKo,
    koBlack, koWhite, terrWeak, terrHeur, capture, multiCapt, divBlack, divWhite, marks, select, cross,
    triangle, square, diamond, circle, dimmed, label, line, arrow, markedFF1, labelFF1, temporary,
    tempCross, tempHint, times, timeBlack, timeWhite, otBlack, otWhite, otNuMoves, otPeriod, overhead,
    loseTime, count, timeUsed, numNodes, numEvals, maxDepth, depth, partDepth, root, format, size, game,
    applic, encoding, style, speciesBlack, speciesWhite, book, fileID, annotate, multi, comment, name,
    check, sigma, hotSpot, tags, posAnno, goodBlack, goodWhite, evenPos, unclear, moveAnno, goodMove,
    badMove, interest, doubtful, figPrint, figure, printMode, mvNumber, view, info, gameName, gameComment,
    event, round, date, place, playerBlack, playerWhite, result, user, time, overtime, source, copyright,
    analysis, rankBlack, rankWhite, teamBlack, teamWhite, opening, rules, handicap, komi, oldHand,
    gameType, numObserv, numMoves, keepGame, fileOffset, nameRankB, nameRankW, autoLevel, favorite,
    playerIDBlack, playerIDWhite, lastMod, deleted, tripleScore, numWins, matchState, genre, diffRank,
    diffPerc, coolness, goWrite, writeExt, findMove, findText, branch, atBranch, terminal, movePass,
    moveNone, findKo, blunder, winner, loser, number, score, matchAtN, nextMove, player1, player2,
    fileName, filePath, flDirty, flGames, flReadOnly, flEncrypt, flCompress, anyPlayer, anyRank, anyInfo,
    plPlayer, plGames, plWins, plLosses, plWinPerc, plRsgnWin, plRsgnLoss, plSpan, plMinYear, plMaxYear,
    plAverage, plStdDev, plRating, plIdle, plFlag, plInfo, plCountry, plLang, plAvail, plListen,
    plPlaying, plObserv, plNameEn, plNameJa, plNameKo, plNameCn, plNameTw, plLife, plPlace, plStory,
    motive, allMotive, notEmpty, notBlack, notWhite, dontSave, autoPlayer, proof, disproof, guessWrong,
    guessNear, guessSoon, guessDone, guessHint, coupon, imageLink, bookID, bookLayout, nodeID, lumBook,
    last,
};
static_assert(int64_t(PropID::last) == 241 && int64_t(PropID::moveBlack) == 22 && int64_t(PropID::matchState) == 157);

constexpr int64_t rawValue(PropID id) { return int64_t(id); }
// The id of a raw value; none for the values that name no id (2 to 20, below 0, above 241).
std::optional<PropID> propIDFromRawValue(int64_t raw);

enum class PropertyType : uint8_t {
    abstractProp, intProp, moveProp, listProp, addStoneProp, playerProp, illegalProp, stringProp,
    resultProp, valueProp, timeProp, timeTextProp, unknownProp, simpleProp, multipleProp,
};

struct PropertyFlags {
    int64_t rawValue = 0;

    friend constexpr bool operator==(PropertyFlags, PropertyFlags) = default;
    friend constexpr PropertyFlags operator|(PropertyFlags a, PropertyFlags b) { return {a.rawValue | b.rawValue}; }
    friend constexpr PropertyFlags operator&(PropertyFlags a, PropertyFlags b) { return {a.rawValue & b.rawValue}; }
    friend constexpr PropertyFlags operator^(PropertyFlags a, PropertyFlags b) { return {a.rawValue ^ b.rawValue}; }
    // Every flag of the other set is in this one.
    constexpr bool contains(PropertyFlags other) const { return (rawValue & other.rawValue) == other.rawValue; }
};

struct PropertyInfo {
    PropertyType type = PropertyType::abstractProp;
    std::string label;
    PropertyFlags flags;

    friend bool operator==(const PropertyInfo&, const PropertyInfo&) = default;
};

struct AllPropInfo {
    // Indexed by raw id value 0 to 240.
    std::array<PropertyInfo, 241> propInfo;

    // The table, built once at its first use and never changed.
    static const AllPropInfo& shared();
    // The entry of an id; `last` (241) lies past the table and answers the empty entry.
    const PropertyInfo& info(PropID id) const;
    const PropertyInfo& info(int64_t raw) const;
};

}  // namespace Gen2
