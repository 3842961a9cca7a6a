#include "core/command/game_info_record.h"

#include "core/base/point_set.h"
#include "core/record/game_info_change_scope.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

struct TextField {
    int id;
    String8 GameInfoRecord::*field;
};

// The texts written as they stand.
const TextField kWrittenTexts[] = {
    {kIdPB, &GameInfoRecord::blackPlayer}, {kIdPW, &GameInfoRecord::whitePlayer},
    {kIdDT, &GameInfoRecord::date},        {kIdRE, &GameInfoRecord::result},
    {kIdGN, &GameInfoRecord::gameName},    {kIdPC, &GameInfoRecord::place},
    {kIdEV, &GameInfoRecord::event},       {kIdRO, &GameInfoRecord::round},
    {kIdBR, &GameInfoRecord::blackRank},   {kIdWR, &GameInfoRecord::whiteRank},
    {kIdBT, &GameInfoRecord::blackTeam},   {kIdWT, &GameInfoRecord::whiteTeam},
    {kIdRU, &GameInfoRecord::rules},       {kIdT, &GameInfoRecord::tags},
    {kIdSO, &GameInfoRecord::source},      {kIdCP, &GameInfoRecord::copyright},
    {kIdAN, &GameInfoRecord::annotator},   {kIdUS, &GameInfoRecord::user},
    {kIdGC, &GameInfoRecord::gameComment}, {kIdGE, &GameInfoRecord::genre},
    {kIdDI, &GameInfoRecord::difficulty},
};

// The texts loaded from each game, the written ones and those shown only.
const TextField kReadOnlyTexts[] = {
    {kIdFilePathColumn, &GameInfoRecord::filePath},
    {kIdCA, &GameInfoRecord::encoding},
    {kIdAP, &GameInfoRecord::application},
};

constexpr int kMSecPerMinute = 60000;

// An empty field takes the game's text; a field holding another text marks the mix.
void MergeText(String8& field, const String8& text) {
    if (field.IsEmpty()) {
        field = text;
    } else if (field != text) {
        field.AssignText(GameInfoRecord::kMixed);
    }
}

bool IsMixed(const String8& text) { return text.EqualsText(GameInfoRecord::kMixed); }

// The whole text is one number (blanks around it allowed).
bool ReadWholeReal(const String8& text, double& value) {
    int pos = 0;
    if (!text.ReadReal(pos, value)) return false;
    text.SkipBlanks(pos);
    return pos == text.Length();
}

}  // namespace

void GameInfoRecord::ClearSingleGameFields() {
    handicap = 0;
    co = 0;
    format.Clear();
    timeHours = 0;
    timeMinutes = 0;
    timeText.Clear();
    boardSize = 19;
    moveCount.Clear();
    komi.Clear();
}

void GameInfoRecord::Clear() {
    for (const TextField& text : kWrittenTexts) (this->*text.field).Clear();
    for (const TextField& text : kReadOnlyTexts) (this->*text.field).Clear();
    overtime.Clear();
    ClearSingleGameFields();
    gamesLoaded = 0;
    gamesCount.Clear();
    gamesCount.AppendGameCount(0);
}

void GameInfoRecord::Load(const Node* node) {
    const Node* root = node->Root();
    ++gamesLoaded;
    String8 text;
    // GetText gives the players' names translated for the current language and every
    // other text as stored, so that an untouched field writes back what it read.
    for (const TextField& field : kWrittenTexts) {
        root->GetText(field.id, text);
        MergeText(this->*field.field, text);
    }
    for (const TextField& field : kReadOnlyTexts) {
        root->GetText(field.id, text);
        MergeText(this->*field.field, text);
    }
    root->GetText(kIdOT, text);
    MergeText(overtime, text);
    if (gamesLoaded == 1) {
        int value = 0;
        handicap = root->TryGetInt(kIdHA, value) ? value : 0;
        co = root->TryGetInt(kIdCO, value) ? value : 0;
        format.AssignText("FF[");
        format.AppendInt(root->GetInt(kIdFF));
        format.AppendChar(']');
        int msec = 0;
        timeText.Clear();
        if (root->TryGetInt(kIdTM, msec)) {
            const int minutes = msec / kMSecPerMinute;
            timeHours = minutes / 60;
            timeMinutes = minutes % 60;
            // A time that hours and minutes cannot hold stays a text.
            String8 written;
            root->GetPropText(kIdTM, written);
            double seconds = 0;
            if (msec % kMSecPerMinute != 0 || !ReadWholeReal(written, seconds)) timeText = written;
        } else {
            timeHours = 0;
            timeMinutes = 0;
        }
        boardSize = root->TryGetInt(kIdSZ, value) ? value : root->BoardSize();
        moveCount.Clear();
        moveCount.AppendMoveCount(root->LineMoveCount());
        // A KM of 0 read from the file is a komi too.
        if (!root->GetText(kIdKM, komi) && root->AsRoot()->HoldsReadValue(kIdKM)) komi.AssignText("0");
    } else if (gamesLoaded == 2) {
        ClearSingleGameFields();
    }
    gamesCount.Clear();
    gamesCount.AppendGameCount(gamesLoaded);
}

void GameInfoRecord::WriteInto(Node* root, int boardLines) const {
    GameInfoChangeScope scope(root);
    for (const TextField& field : kWrittenTexts) {
        const String8& text = this->*field.field;
        if (!IsMixed(text)) root->SetText(field.id, text);
    }
    if (!IsMixed(encoding)) {
        String8 name(encoding);
        String8 after;
        if (name.SplitAtLastChar(after, ':')) name = after;
        name.TrimLeft();
        root->SetText(kIdCA, name);
    }
    if (gamesLoaded != 1) return;
    if (co != 0) root->SetInt(kIdCO, co);

    int before = 0;
    if (!root->TryGetInt(kIdHA, before)) before = 0;
    PointSet black;
    const bool standardStones = before >= 2 && !root->HasProperty(kIdAW) && root->GetPointSet(kIdAB, black) &&
                                black.Count() == before;
    const bool placeStones = standardStones || rules.EqualsText("Japanese");
    if (handicap != 0) {
        root->SetInt(kIdHA, handicap);
    } else {
        root->ClearId(kIdHA);
    }
    if (handicap != before && placeStones) root->SetHandicapStones(boardLines, handicap);

    if (!timeText.IsEmpty()) {
        root->RemovePropertyId(kIdOT);
        root->RemovePropertyId(kIdTM);
        root->SetPropFromText(kIdTM, boardLines, timeText);
    } else {
        root->SetText(kIdOT, overtime);
        const int msec = (timeHours * 60 + timeMinutes) * kMSecPerMinute;
        if (msec != 0) {
            root->SetInt(kIdTM, msec);
        } else {
            root->RemovePropertyId(kIdTM);
        }
    }

    // A komi that is no number leaves KM as it was rather than writing 0.
    double value = 0;
    if (komi.IsEmpty() || komi.IsBlank()) {
        root->ClearId(kIdKM);
    } else if (ReadWholeReal(komi, value)) {
        // Read as from a file, so that a komi of 0 is written too; then truncated.
        root->SetPropFromText(kIdKM, boardLines, komi);
        root->SetInt(kIdKM, int(16 * value));
    }
}
