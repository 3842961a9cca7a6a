#pragma once
// A game record whose view data the tests read point by point: coordinates as the board
// shows them ("D4"), the flag bits and the label of a point, and long games of moves that
// never capture.

#include <map>
#include <string>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/view/point_flags.h"
#include "record/game_record_fixture.h"
#include "support/scoped_translator.h"

class NodeStateTest : public GameRecordTest {
protected:
    void SetUp() override {
        GameRecordTest::SetUp();
        translator->SetText(3067, String8("Black to play"), kLanguageEnglish);
        translator->SetText(3068, String8("White to play"), kLanguageEnglish);
        translator->SetText(3069, String8(" at "), kLanguageEnglish);
        translator->SetText(3075, String8("Move ^"), kLanguageEnglish);
    }

    int Size() { return Board().boardSize; }
    Point P(const char* coordinate) { return ParsePoint(String8(coordinate), Size(), nullptr, true, false); }
    PointFlags Flags(const char* coordinate) { return record->View().m_flags[P(coordinate)]; }
    bool Has(const char* coordinate, PointFlags bits) { return (Flags(coordinate) & bits) == bits; }
    bool HasAny(const char* coordinate, PointFlags bits) { return (Flags(coordinate) & bits) != 0; }
    std::string Label(const char* coordinate) { return record->View().m_labels[P(coordinate)].Text(); }
    std::string Caption() { return record->View().m_caption.Text(); }
    // The points of the board whose flags hold all the bits, as coordinates in board order.
    std::string PointsWith(PointFlags bits) {
        std::string text;
        for (int row = 0; row < Size(); ++row) {
            for (int column = 0; column < Size(); ++column) {
                Point p = MakePoint(row, column);
                if ((record->View().m_flags[p] & bits) != bits) continue;
                String8 name;
                AppendPointText(p, name, Size());
                text += (text.empty() ? "" : " ") + std::string(name.Text());
            }
        }
        return text;
    }
    // Shows the current node again, as after a change of the options.
    void Redraw() { record->Refresh(); }

    // count moves, alternately Black and White from Black, on every point of the rows
    // 0, 2, 4 ... in turn: rows of stones with empty rows between, so that nothing is
    // ever captured. Each move is one SGF node; extras[n] is written into the node of
    // move n (from 1).
    static std::string Moves(int count, int size = 19, const std::map<int, std::string>& extras = {}) {
        std::string sgf;
        for (int n = 1; n <= count; ++n) {
            Point p = MovePoint(n, size);
            sgf += n % 2 == 1 ? ";B[" : ";W[";
            sgf += char('a' + PointColumn(p));
            sgf += char('a' + PointRow(p));
            sgf += "]";
            auto extra = extras.find(n);
            if (extra != extras.end()) sgf += extra->second;
        }
        return sgf;
    }
    // The point of move n of Moves.
    static Point MovePoint(int n, int size = 19) { return MakePoint(2 * ((n - 1) / size), (n - 1) % size); }
    std::string LabelOfMove(int n) { return record->View().m_labels[MovePoint(n, Size())].Text(); }
    PointFlags FlagsOfMove(int n) { return record->View().m_flags[MovePoint(n, Size())]; }

    ScopedTranslator translator;
};
