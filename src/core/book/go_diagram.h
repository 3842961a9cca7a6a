#pragma once
// GoDiagram: a printed figure of a book. A GoData position with its moves plus what the
// figure shows around it: captions per language, labels, markup, the shown part of the
// board, and the answers of a problem diagram.
//
// The figure is drawn as a printed Go book draws it (FillViewData): each move numbered
// on its point while the point is free, and the moves that cannot be shown that way
// (played where a stone stood, ko retakes, tenuki) told in a caption line such as
// "20 at 8". The description holds the caption of each language with the range of move
// numbers and the side to play, then that caption line.
//
// Labels are TAB-separated entries: a letter and its points ("A=D4"), or a point and a
// text ("D4=12"). Answers are sequences of points (point + 1024 × comment index), an
// entry with point 0 between two sequences.

#include "core/base/list.h"
#include "core/base/point_rect.h"
#include "core/base/string8.h"
#include "core/book/go_data.h"
#include "core/record/diagram_nodes.h"
#include "core/settings/lang_string.h"
#include "core/settings/language_set.h"

class Node;
class PlayoutBoard;
class ViewData;

namespace Book {

class GoDiagram : public GoData {
public:
    GoDiagram() = default;
    explicit GoDiagram(const GoData& position) : GoData(position) {}
    GoDiagram(const GoDiagram& other) = default;
    GoDiagram& operator=(const GoDiagram& other);
    ~GoDiagram() override = default;
    void Swap(GoDiagram& other);

    // ----- From a game tree -----
    // Caption, switches, first move number, view and markup of the figure node; markup
    // from the markup node when one is given.
    void SetFromFigure(Node* figure, Node* markupNode);
    // The position and moves from the figure node down to the end node, then the figure.
    void SetFromFigureNode(Node* figure, Node* end);
    void ReadMarkup(Node* node);
    // The node's LB entries appended to the text.
    void ReadLabels(Node* node, String8& out) const;

    // ----- Labels and the shown part -----
    int ViewWidth() const;
    int ViewHeight() const;
    void AddLabel(char letter, Point p);
    char LabelLetterAt(Point p) const;
    Point PointOfLabel(char letter) const;
    // The first capital A to Z no point uses; 0 when they all are.
    char NextFreeLetter() const;
    // The points the whole diagram shows a move number on: each move on a point that no
    // stone held before it in the diagram.
    void GetNumberedPoints(PointSet& out) const;
    // The letter at the point, else the label the whole diagram puts there.
    void GetLabelText(Point p, String8& out);
    // The empty points whose label in the whole diagram is a single letter.
    void GetLetterPoints(List& out);
    void GetExtraMovePoints(List& out) const { out = extraMovePoints; }

    // ----- Regions: 0-3 corners, 4-7 sides, 8 centre, 9 the whole board -----
    PointRect RegionRect(int region, int regionSize) const;
    int RegionsContaining(Point p, int regionSize) const;
    int FindRegion(Point p, int preferred, int regionSize, const List& regions) const;
    // The regions 0 to 8, those where the points weigh most first.
    void RankRegions(const List& points, int regionSize, List& out) const;
    // The region that shows the first `moveCount` board moves as they are played.
    PointRect AutoViewRect(int moveCount, int regionSize) const;

    // ----- As a game record -----
    // A new game (the caller frees it with DeleteGameTree) named "DIA_" and the number
    // when the number is above 0.
    Node* ToGameRecord(int number);
    void ToSgfText(int number, String8& out);

    // ----- View data and captions -----
    // The figure for the languages: whole (count -1) with numbers and captions, or the
    // position after `count` moves and the extra coded moves (null: none).
    void FillViewData(ViewData& view, const LanguageSet& languages, int count, const List* extra);
    const String8& GetDescription(const LanguageSet& languages);
    void SetInitialDescription(const LanguageSet& languages);
    bool AppendMoveRange(String8& text, int language, bool parenthesised) const;
    void AppendToPlay(String8& text, int language) const;
    void AppendRangeForLanguages(String8& text, const LanguageSet& languages);
    // The caption part of a move that is not numbered on its point; the replay board has
    // not played it yet.
    void DescribeMove(PlayoutBoard& board, const ViewData& view, Point p, StoneColor color, int number, Point ko,
                      const BWSet& shown, int language, String8& caption, List& pendingKo,
                      bool& pendingTenuki) const;
    static void FlushKoMoves(int language, String8& caption, List& pendingKo);

    // ----- SVG: the shown part at 24 units a line, stones and labels -----
    void WriteSvg(String8& out);

    // ----- Answers -----
    void SetAnswers(const List& sequence, const String8& comments, bool wrong);
    bool HasAnswers() const { return !rightAnswers.IsEmpty() || !valuesText.IsEmpty(); }
    bool NextAnswerMoves(const List* played, bool wrong, List& out, String8* comment) const;
    bool NextRightMoves(const List* played, List& out) const { return NextAnswerMoves(played, false, out, nullptr); }
    bool NextWrongMoves(const List* played, List& out) const { return NextAnswerMoves(played, true, out, nullptr); }
    bool IsRightLineEnded(const List* played) const;
    bool IsOffAnswers(const List* played) const;
    // The comment for the played moves; a negative index asks for the default comment.
    bool GetAnswerText(int index, const List* played, String8& comment) const;
    void GetAllAnswerTexts(String8& out) const;
    void SetDefaultAnswerText(const String8& text) { defaultAnswerText = text; }
    bool GetDefaultAnswerText(String8& out) const;
    // "A=3|B!|C=5": with parse, the best points become the right answers.
    void SetValues(const String8& text, bool parse);

    LangString caption;
    String8 captionOverride;  // "none" suppresses every caption
    String8 labels;
    LanguageSet languages;
    PointRect viewRect;       // empty: the whole board
    bool showToPlay = false;
    bool showMoveRange = false;
    int displayMode = 1;      // 0 full, 1 dia, 2 half, 3 third
    bool descriptionValid = false;
    String8 description;
    LanguageSet descriptionLanguages;
    List triangles, crosses, squares, regionMarks, circles;
    List blackTerritory, whiteTerritory;
    List lines, arrows;
    List extraMovePoints;
    List rightAnswers, wrongAnswers;
    String8 answerTexts;
    String8 defaultAnswerText;
    String8 valuesText;
    String8 linkText;
    int coordinateSystem = 6;  // 0 none, 1 standard, 2 j1, 3 sgf, 4 j2, 5 j3, 6 auto

};

// Appends the move to the sequence, its comment (when any) to the TAB-separated texts.
void AppendAnswerMove(Point p, const String8& comment, List& sequence, String8& comments);
// "A = 1 point" lines of a values text.
void ValuesAsText(const String8& values, String8& out);
// The first and last move number of a figure node's figure (core/record/diagram_nodes.h).
using ::FigureMoveRange;

}  // namespace Book
