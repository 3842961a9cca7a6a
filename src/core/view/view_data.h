#pragma once
// ViewData: the one content type of the board views. Its owner (the game record, a
// player, the library matcher, a book diagram) refills it in place: Reset or
// ClearPoints, then its markup passes, then RefreshBoardView. It is a plain value of
// fixed size: filling it allocates nothing per point (labels of up to 17 bytes stay in
// their inline buffers), and a copy is a full copy of the content.
//
// An attached board view belongs to the object, not to its value: a copy starts
// detached, and assignment keeps the target's view. Neither side deletes the other; the
// view attaches itself, and whichever goes first lets go of the other: a view detaches
// itself, a content tells its view that it is gone.

#include <cstdint>

#include "core/view/view_content.h"

class GoBoard;
class PlayoutBoard;
class Territory;

class ViewData : public ViewContent {
public:
    // Empty content of a size (clamped to 2..19): both rectangles the whole board, no
    // flags, labels or numbers, setting 4, identity frames, empty pattern and lists.
    explicit ViewData(int size);
    // Every board point with its state (1, 2 or 4) and Visible.
    explicit ViewData(const GoBoard& board);
    // As above; an empty point where the side to move may not play also gets Illegal.
    explicit ViewData(const PlayoutBoard& board);
    ViewData(const ViewData& other);
    ViewData& operator=(const ViewData& other);
    ~ViewData() override;

    // --- Reset ---
    // As a new content of the size; the attached view stays.
    void Reset(int size);
    // Flags, labels, numbers and the used letters; nothing else.
    void ClearPoints();
    void ClearLabelsAndNumbers();
    void ClearFlagBits(PointFlags mask);
    void ClearLists();

    // --- Labels and letters ---
    // An empty text removes the label. A letter label sets its letter's bit in
    // m_usedLetters; no change of label ever clears one.
    void SetLabelAt(int point, const String8& text);
    void SetNumberLabelAt(int point, int n);
    // The label without its marker and without the part from the first ':' on; true
    // when something is left.
    bool GetLabelTextAt(int point, String8& out) const;
    // The first letter of the automatic sequence (A..Z a..z, or a..z A..Z) that is not
    // used; the last letter of the sequence is answered untested.
    char NextFreeLetter(bool upperFirst) const;
    // Cells with RedCross keep the first word of their label; all other labels go.
    void KeepFirstWordOfCrossedLabels();

    // --- Flag summaries ---
    PointFlags UnionOfFlags() const;
    PointFlags UnionOfFlagsInViewRect() const;

    // --- Markup from compact descriptions ---
    // Label lists: TAB-separated fields, each "D4=text" or "A=D4Q16" (a letter and its
    // points). Points in exclude are left alone; skipLetters leaves one-letter labels out.
    void SetLabelsFromList(const String8& list, const PointSet* exclude, bool skipLetters);
    // Other labels as coordinate fields in board order (unless lettersOnly), then one
    // letter field per one-letter label, in letter order.
    void LabelsToList(String8& out, bool lettersOnly) const;
    // The mask on every stone of the point's block; nothing on an empty point.
    void OrFlagsOnBlock(const GoBoard& board, int point, PointFlags mask);
    void SetLabelOnBlock(const GoBoard& board, int point, const String8& label);
    // Letters A, B, ... on the points of the list (packed moves or plain points) that
    // have no label yet; points off the board are skipped and use no letter.
    void LetterLabelsFromMoves(const List& moves);
    void LetterLabelsFromPoints(const List& points);
    // Move numbers from 1 on, a special point (or any point off the board) counting as a
    // move but getting no label. Colours alternate from
    // firstColor (1 or 2; 4 means no ghost stones), or come from each packed move; an
    // empty point without a ghost stone gets one of the mover's colour.
    void NumberLabelsFromMoves(const List& moves, int firstColor);
    void NumberLabelsFromColoredMoves(const List& moves);
    // Outline edges on both sides of the boundary of a region (second kind: also bits 44-47).
    void SetOutlineOfPointSet(const PointSet& region, bool secondKind);
    void SetOutlineOfFlags(PointFlags mask, bool secondKind);

    // --- Regions ---
    // m_viewRect around the marked and labelled points, one line wider, reaching the
    // board edge from sides near it; unchanged when nothing is marked.
    void ViewAroundMarkup();
    // Points of the rectangle (within the board) holding a stone or, when empty, a star point.
    int CountStonesAndStarPoints(const PointRect& rect) const;
    // Chooses the part of the board around the numbered (and, unless numbersOnly, shape-
    // marked) points, between minLines and maxLines (0: the size) lines wide and high,
    // and stores it as both rectangles. False, with nothing changed, when no point is
    // marked and extraPoint is 0; true without change on a board smaller than minLines.
    bool ComputeRegionView(int minLines, int maxLines, bool numbersOnly, int extraPoint);
    // The whole content from a scoring position.
    void SetFromTerritory(const Territory& territory, bool withDots);

    // --- ViewContent ---
    int BoardSize() const override { return m_boardSize; }
    PointRect ViewRect() const override { return m_viewRect; }
    PointRect FullRect() const override { return m_fullRect; }
    const String8& Caption() const override { return m_caption; }
    const String8& MoveText() const override { return m_moveText; }
    const String8& ExtraText() const override { return m_extraText; }
    int Setting() const override { return m_setting; }
    bool CaptionFromNode() const override { return m_captionFromNode; }
    PointFlags Flags(int point) const override { return m_flags[point]; }
    const String8& Label(int point) const override { return m_labels[point]; }
    int Number(int point) const override { return m_numbers[point]; }
    // Everything but the numbers and the attached view; the used letters are rebuilt
    // from the copied labels.
    void CopyFrom(const ViewContent& other) override;
    // The view's cached cells (numbers not copied), shown lines, texts and frames.
    void CopyFromBoardView(const GoBoardView& view) override;
    void RefreshBoardView() override;
    LocalCoord PatternCoord() const override { return m_patternCoord; }
    LocalCoord MatchCoord() const override { return m_matchCoord; }
    const PointSet& PatternPoints() const override { return m_patternPoints; }
    const List& Lines() const override { return m_lines; }
    const List& Arrows() const override { return m_arrows; }
    void SetBoardView(GoBoardView* view) override { m_boardView = view; }
    GoBoardView* BoardView() const override { return m_boardView; }

    // --- Data: owners write the fields directly while they fill the content ---
    int m_boardSize = 19;
    PointRect m_viewRect;
    PointRect m_fullRect;
    String8 m_caption;
    String8 m_moveText;
    String8 m_extraText;
    int m_setting = 4;
    bool m_captionFromNode = false;
    GoBoardView* m_boardView = nullptr;  // not owned
    PointFlags m_flags[kPointTableSize];
    String8 m_labels[kPointTableSize];
    int m_numbers[kPointTableSize];
    // 'A'..'Z' in bits 0-25, 'a'..'z' in bits 32-57.
    uint64_t m_usedLetters = 0;
    LocalCoord m_patternCoord;
    LocalCoord m_matchCoord;
    PointSet m_patternPoints;
    List m_lines;   // LN pairs of the node
    List m_arrows;  // AR pairs of the node

private:
    void CopyValue(const ViewData& other);
    void SetPointsFromState(const int* state, int size);
    template <class ColourOf>
    void NumberLabels(const List& moves, ColourOf colourOf);
};

// --- Label syntax: an optional marker ('*', '-' or '`') picks the text colour and is not
// shown; the part from the first ':' on is not shown ---

bool IsLabelMarker(char c);
// The bit of a letter label in a used-letters mask, 0 when the text is no letter label:
// after the marker a letter, alone or followed by ':', by one '!' or '?' and ':', or by
// two of them and ':'.
uint64_t LetterLabelBit(const String8& label);
// The label, without a leading marker when stripMarker, cut at the first ':'.
void LabelDisplayText(const String8& label, String8& out, bool stripMarker);
bool LabelHasVisibleText(const String8& label);
// Colour role of the label's marker: '*' 24, '-' 48, '`' 47, none 0.
int LabelMarkerColorRole(const ViewContent& content, int point);
// The block of a hundred (1-100 block 0, 101-200 block 1, ...) that holds every
// numeric label of the board; 0 when they spread over several or there are none.
int MoveNumberHundreds(const ViewContent& content);

// --- Label lists, read without a ViewData ---

// The letter of the first letter field that lists the point; 0 when none.
char LabelLetterOfPoint(const String8& list, int point, int size);
// The first point of the first field of the letter that lists one; 0 when none.
int PointOfLabelLetter(const String8& list, char letter, int size);
// The capital letters 'A'..'Z' that LabelLetterOfPoint answers for some point of the
// board, as bits (bit 0 'A'), read in one pass over the list.
uint32_t CapitalLabelLettersShown(const String8& list, int size);
