/*
 * Keeps each player's strength per board size in one option string and turns it into game
 * settings. Records are separated by tabs, and each holds a name followed by level numbers, split
 * by '|'. A stored level is 10 * q + r, where q is the shown level and r the trend within it; a
 * game result moves r first and q once r is far enough out. Functions that change the list edit
 * the caller's string and then store all of it, so callers should start from a fresh
 * GetPlayerLevels.
 */
#include "core/engine/player_levels.h"

#include "core/settings/options.h"

namespace {

constexpr char kRecordSeparator = '\t';
constexpr char kFieldSeparator = '|';
constexpr int kHighestShownLevel = 32;

// Cuts the name at the first '|', which would otherwise start a level field. Adding, finding and
// renaming share this cut, so "A|B" is filed and found as "A".
void NamePart(const String8& name, String8& out) {
    out = name;
    out.TruncateAtChar(kFieldSeparator);
}

void StoreLevels(const String8& levels) {
    SetStringOption(kOptPlayers, levels);
    if (gOptions != nullptr) gOptions->Save();
}

// Checks the range for the functions below: a record of -1 from a failed search makes readers fall
// back to defaults and writers do nothing.
bool GetRecord(const String8& levels, int record, String8& out) {
    out.Clear();
    if (record < 0 || record >= levels.CountFields(kRecordSeparator)) return false;
    levels.GetField(record, out, kRecordSeparator);
    return true;
}

// As the level rises the handicap falls from 8 to 0, the komi reaches 6.5 at levels 14 and 15, and
// from 15 on the user plays White while the handicap climbs again to 9.
struct LevelSettings {
    int handicap;
    double komi;
    bool userPlaysWhite;
};

// By shown level, from 2 to 32.
constexpr LevelSettings kLevelSettings[] = {
    {8, 0.5, false}, {7, 0.5, false}, {6, 0.5, false}, {5, 0.5, false}, {4, 0.5, false}, {3, 0.5, false},
    {2, 0.5, false}, {2, 2.5, false}, {2, 4.5, false}, {0, 0.5, false}, {0, 2.5, false}, {0, 4.5, false},
    {0, 6.5, false}, {0, 6.5, true},  {0, 4.5, true},  {0, 2.5, true},  {0, 0.5, true},  {2, 4.5, true},
    {2, 2.5, true},  {2, 0.5, true},  {3, 4.5, true},  {3, 2.5, true},  {3, 0.5, true},  {4, 4.5, true},
    {4, 2.5, true},  {4, 0.5, true},  {5, 0.5, true},  {6, 0.5, true},  {7, 0.5, true},  {8, 0.5, true},
    {9, 0.5, true},
};
// GetLevelGameSettings indexes the table with q - 2 for q from 2 to 32, which needs exactly 31
// rows.
static_assert(sizeof(kLevelSettings) / sizeof(kLevelSettings[0]) == 31);

}  // namespace

void GetPlayerLevels(String8& levels) { CopyStringOption(kOptPlayers, levels); }

int NumPlayerLevelRecords(const String8& levels) { return levels.CountFields(kRecordSeparator); }

int DefaultPlayerLevel(int boardSize) {
    if (boardSize <= 10) return 66;
    if (boardSize <= 12) return 86;
    return 106;
}

// Field 0 is the name, so levels start at field 1: size 9 gives 1, 11 gives 2, 13 gives 3, and 19
// gives (19 - 7) / 2 = 6, the highest.
int LevelFieldOfBoardSize(int boardSize) {
    if (boardSize < 9) return 1;
    int field = (boardSize - 7) / 2;
    return field > 6 ? 6 : field;
}

int FindPlayerLevelRecord(const String8& levels, const String8& name) {
    String8 key, record, recordName;
    NamePart(name, key);
    int count = levels.CountFields(kRecordSeparator);
    for (int i = 0; i < count; ++i) {
        levels.GetField(i, record, kRecordSeparator);
        record.GetFirstField(recordName, kFieldSeparator);
        if (recordName.EqualsNoCase(key)) return i;
    }
    return -1;
}

void AddPlayerLevelRecord(String8& levels, const String8& name) {
    // Such names get no record, so a later search for them can still return -1.
    if (name.IsBlank() || name.ContainsNoCase("Kovaldi")) return;
    String8 record;
    NamePart(name, record);
    // Fields 1 to 3 serve sizes up to 14; larger boards get their fields when SetPlayerLevel first
    // needs them.
    record.Append("|66|66|66");
    if (!levels.IsEmpty()) levels.AppendChar(kRecordSeparator);
    levels.Append(record);
    StoreLevels(levels);
}

void AddPlayerLevelRecordForColor(int color) {
    static constexpr int kNameOptions[3] = {kOptPlayer, kOptBlackPlayer, kOptWhitePlayer};
    if (color < 0 || color > 2) return;
    String8 levels, name;
    GetPlayerLevels(levels);
    CopyStringOption(kNameOptions[color], name);
    if (FindPlayerLevelRecord(levels, name) < 0) AddPlayerLevelRecord(levels, name);
}

void RemovePlayerLevelRecord(String8& levels, int record) {
    if (record < 0 || record >= levels.CountFields(kRecordSeparator)) return;
    levels.RemoveField(record, kRecordSeparator);
    StoreLevels(levels);
}

void RenamePlayerLevelRecord(String8& levels, int record, const String8& name) {
    String8 text, newName;
    if (!GetRecord(levels, record, text)) return;
    NamePart(name, newName);
    text.SetField(0, newName, kFieldSeparator);
    levels.SetField(record, text, kRecordSeparator);
    StoreLevels(levels);
}

void PlayerLevelRecordName(const String8& levels, int record, String8& name) {
    String8 text;
    GetRecord(levels, record, text);
    text.GetFirstField(name, kFieldSeparator);
}

int GetPlayerLevel(const String8& levels, int record, int boardSize) {
    String8 text, field;
    if (GetRecord(levels, record, text)) {
        text.GetField(LevelFieldOfBoardSize(boardSize), field, kFieldSeparator);
        int level = field.ToInt();
        // Zero counts as no level and falls through to the default.
        if (level != 0) return level;
    }
    return DefaultPlayerLevel(boardSize);
}

void SetPlayerLevel(String8& levels, int record, int boardSize, int q, int r) {
    String8 text;
    if (!GetRecord(levels, record, text)) return;
    int shown = q <= 0 ? 1 : (q > kHighestShownLevel ? kHighestShownLevel : q);
    const int field = LevelFieldOfBoardSize(boardSize);
    // Pads a short record so that the field exists: "A|66|66|66" on size 19 needs field 6, so
    // "|106" is appended three times.
    while (text.CountFields(kFieldSeparator) <= field) {
        text.AppendChar(kFieldSeparator);
        text.AppendInt(DefaultPlayerLevel(boardSize));
    }
    String8 value;
    // With r from -3 to 6, SplitPlayerLevel gets the same pair back. The clamp above touches q
    // alone, so a win at q 32, r 2 is stored as 321.
    value.AppendInt(10 * shown + r);
    text.SetField(field, value, kFieldSeparator);
    levels.SetField(record, text, kRecordSeparator);
    StoreLevels(levels);
}

void SplitPlayerLevel(int level, int& q, int& r) {
    // Adding 3 puts r between -3 and 6 for positive levels: 66 splits into 6 and 6, while 68
    // splits into 7 and -2.
    q = (level + 3) / 10;
    r = level - 10 * q;
}

// This and LossLowersShownLevel must agree with the branches of PlayerLevelAfterResult that change
// q.
bool WinRaisesShownLevel(int r) { return r >= 2; }

bool LossLowersShownLevel(int r) { return r <= -2 || r >= 3; }

// A large r makes for big steps, so a new player settles quickly: from 66 a win gives 10 and 6,
// stored as 106, and a loss gives 5 and 5, stored as 55.
void PlayerLevelAfterResult(int level, bool won, int& q, int& r) {
    SplitPlayerLevel(level, q, r);
    if (won) {
        if (r <= 1) {
            // One win lifts a negative or zero trend straight to 1; a loss likewise drops a trend
            // of 0 to 2 straight to -1.
            r = r + 1 < 1 ? 1 : r + 1;
        } else if (r == 2) {
            q += 1;
            // Below 13 the trend stays at 2, so the next win raises the level again; from 13 on it
            // takes two wins.
            r = q < 13 ? 2 : 1;
        } else if (r <= 4) {
            q += 2;
        } else if (r == 5) {
            q += 3;
        } else {
            q += 4;
        }
    } else {
        if (r <= -2) {
            q -= 1;
            r = 0;
        } else if (r <= 2) {
            r = r - 1 > -1 ? -1 : r - 1;
        } else {
            q -= 1;
            // Each loss shrinks r as well, so the steps that wins take become smaller.
            r -= 1;
        }
    }
}

void UpdatePlayerLevel(String8& levels, int record, int boardSize, bool won) {
    int q = 0, r = 0;
    PlayerLevelAfterResult(GetPlayerLevel(levels, record, boardSize), won, q, r);
    SetPlayerLevel(levels, record, boardSize, q, r);
}

void GetShownLevelAndTrend(const String8& levels, int record, int boardSize, int& q, int& r) {
    SplitPlayerLevel(GetPlayerLevel(levels, record, boardSize), q, r);
}

void FormatPlayerLevel(const String8& levels, int record, int boardSize, String8& text) {
    int q = 0, r = 0;
    GetShownLevelAndTrend(levels, record, boardSize, q, r);
    text.Clear();
    text.AppendInt(q);
    bool raises = WinRaisesShownLevel(r);
    bool lowers = LossLowersShownLevel(r);
    // With r of 3 or more either result changes the level, so no mark is shown: 72 reads "7+", 68
    // reads "7-" and 66 reads "6".
    if (raises && !lowers) text.AppendChar('+');
    if (lowers && !raises) text.AppendChar('-');
}

int ChooseBoardSizeForLevel(const String8& levels, int record) {
    // Adding 3 matches SplitPlayerLevel, so this asks for a shown level of at least 9: 87 passes
    // and 86 does not. The size 11 test asks for 11 in the same way.
    bool past9 = GetPlayerLevel(levels, record, 9) + 3 >= 90;
    bool past11 = GetPlayerLevel(levels, record, 11) + 3 >= 110;
    if (past9 && past11) return 13;
    return past9 ? 11 : 9;
}

// Uses the same thresholds as ChooseBoardSizeForLevel. Sizes of 10 and up other than 11 and 13
// always count as above the level.
bool IsBoardSizeAboveLevel(const String8& levels, int record, int boardSize) {
    if (boardSize < 10) return false;
    bool below9 = GetPlayerLevel(levels, record, 9) + 3 < 90;
    if (boardSize == 11) return below9;
    if (boardSize == 13) return below9 || GetPlayerLevel(levels, record, 11) + 3 < 110;
    return true;
}

void GetLevelGameSettings(const String8& levels, int record, int boardSize, int& handicap, double& komi,
                          bool& userPlaysWhite) {
    handicap = 0;
    komi = 6.5;
    userPlaysWhite = false;
    if (boardSize != 9 && boardSize != 11 && boardSize != 13) return;
    int q = 0, r = 0;
    GetShownLevelAndTrend(levels, record, boardSize, q, r);
    // Shown levels without a table row get the largest handicap; this also keeps the index below
    // in range.
    if (q < 2 || q > kHighestShownLevel) {
        handicap = 9;
        komi = 0.5;
        return;
    }
    const LevelSettings& s = kLevelSettings[q - 2];
    handicap = s.handicap;
    komi = s.komi;
    userPlaysWhite = s.userPlaysWhite;
}

void FormatLevelWithMarks(int q, int r, String8& text) {
    text.Clear();
    text.AppendInt(q);
    if (r == -2) text.Append(" - -");
    else if (r == -1) text.Append(" -");
    else if (r == 1) text.Append(" +");
    else if (r >= 2 && r <= 6) text.Append(" + +");
}

int ParseLevelWithMarks(const String8& text) {
    int pos = 0;
    int level = text.ToInt(pos);
    // Scans the marks after the number, each worth one: "7 + +" gives 9 and "7 -" gives 6. The
    // first character that is neither a mark nor a space ends the scan.
    for (; pos < text.Length(); ++pos) {
        char c = text[pos];
        if (c == '+') ++level;
        else if (c == '-') --level;
        else if (c != ' ') break;
    }
    return level;
}
