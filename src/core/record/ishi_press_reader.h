#pragma once
// The Ishi Press text format: lines that start with a keyword (EVENT, BOARDSIZE, B, W,
// COM ...) followed by its arguments. A probe looks at the first line; when its first
// word is a keyword the reader takes over and reads every remaining game of the stream.
// The reader is table-driven: each keyword has the mode in which it counts, the
// property it fills and the handler that reads the rest of the line.
//
// Each read has a reader of its own: files read on two threads never share its state.

#include "core/base/list_of.h"
#include "core/base/record_stream.h"
#include "core/board/point.h"

class Node;
class ProgressDialog;

class IshiPressReader {
public:
    // Why reading stopped; 0 while all is well.
    enum Status {
        kOk = 0,
        kException = 2,
        kEndCommentOutside = 8,
        kCommentNotClosed = 9,
        kEndUserOutside = 11,
        kUserNotClosed = 12,
        kEndVariationOutside = 14,
        kVariationNotClosed = 15,
        kBadMove = 18,
    };
    static constexpr int kLineLength = 81;
    static constexpr int kKeywordCount = 38;  // entry 0 is empty

    // Errors are reported to the user only when reading with a progress object.
    explicit IshiPressReader(ProgressDialog* progress);
    ~IshiPressReader();
    IshiPressReader(const IshiPressReader&) = delete;
    IshiPressReader& operator=(const IshiPressReader&) = delete;

    // True when the first line's first word is a keyword of the normal mode; the stream
    // is left where it was.
    bool IsIshiPressText(RecordStream& stream);
    // Every game of the rest of the stream, appended as it is created (an error keeps
    // the games read so far); true when at least one game was created.
    bool ReadGames(RecordStream& stream, ListOf<Node>& games);
    // The line loop; the number of lines read.
    int DoRead();
    void HandleLine();
    // The entry of the word among the keywords of the mode, searched from the last
    // entry; 0 when none.
    int FindKeyword(const String8& word, int mode) const;

    // Handlers, each with the index of its keyword entry.
    void OnEndComment(int entry);
    void OnEndUser(int entry);
    void OnText(int entry);
    void OnMove(int entry);
    void OnBoardSize(int entry);
    void OnComment(int entry);
    void OnDiagram(int entry);
    void OnEndVariation(int entry);
    void OnEvent(int entry);
    void OnHide(int entry);
    void OnMark(int entry);
    void OnRemark(int entry);
    void OnSetup(int entry);
    void OnUser(int entry);
    void OnVariation(int entry);

    int GetStatus() const { return m_status; }
    ProgressDialog* Progress() const { return m_progress; }

    enum Handler {
        kNoHandler, kEndComment, kEndUser, kText, kMove, kBoardSize, kComment, kDiagram, kEndVariation,
        kEvent, kHide, kMark, kRemark, kSetup, kUser, kVariation,
    };
    struct Keyword {
        const char* text;
        int mode;  // 0 normal, 1 inside a comment block at the root
        bool intValue;
        int id;
        Handler handler;
    };
    static const Keyword kKeywords[kKeywordCount];

private:
    // Runs the handler of the keyword entry.
    void Run(int entry);
    // Reads one line after its leading blanks, keeping its first 81 characters; false
    // when the input ended before the line began.
    bool ReadLine();
    void SkipBlanks();
    // The next word of the line (it ends at a blank or at the end of the line).
    bool ReadWord(String8& word);
    // A board coordinate of the size in force, its first letter taken as upper case;
    // 381 when the word is none.
    Point ReadCoordinate(const String8& word) const;
    // The current node, creating a root of the size in force when there is none.
    Node* CurrentOrNewRoot();
    // Where a property of the id goes: game information to the game's root.
    Node* TargetFor(int id);
    void StoreText(Node* node, int id, const String8& raw, bool replace);
    void SetStatus(Status status);

    RecordStream* m_stream = nullptr;
    ListOf<Node>* m_games = nullptr;
    ProgressDialog* m_progress;
    int m_boardSize = 19;
    ListOf<Node> m_variations;  // most recent first
    bool m_commentMode = false;
    bool m_userMode = false;
    Node* m_current = nullptr;
    int m_status = kOk;
    int m_created = 0;
    String8 m_comment;
    String8 m_line;
    int m_position = 0;
};

// True when the stream's first line starts with a keyword of the format; the stream is
// left where it was.
bool ProbeIshiPress(RecordStream& stream);
// Reads every game of the rest of the stream into the list; true when one was created.
bool ReadIshiPressGames(RecordStream& stream, ListOf<Node>& games);
// Nothing is kept between reads; kept for the shut-down chain.
void DeleteIshiPressReader();
