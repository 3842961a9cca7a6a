#pragma once
// Diagram nodes: a node holding FG starts a figure that shows its position with the
// numbered moves that follow it along first sons, down to the next FG node, as a
// printed diagram does. The figure flags of FG say how (figure_flags below); PM, the
// nearest one up the tree or the PrintNumbers option, says how moves are numbered.

class GameRecord;
class Node;
class String8;

namespace figure_flags {
constexpr int kNoName = 0x2;              // the caption leaves out the diagram's name
constexpr int kNoReusedEntries = 0x4;     // no caption entries for reused points
constexpr int kSideToPlay = 0x40;         // the caption ends with the side to play
constexpr int kNoStarPoints = 0x200;
constexpr int kMarkupOfLastNode = 0x800;  // markup and comment of the diagram's last node
constexpr int kRangeInCaption = 0x1000;   // captions that ask for it show the move range
constexpr int kIncludePrevious = 0x2000;  // the diagram starts at the move before the node
constexpr int kGhostMoves = 0x4000;       // the diagram's moves are drawn as ghost stones
constexpr int kStandard = 0x8000;         // use the registered default flags
}  // namespace figure_flags

// PM values.
constexpr int kPrintNoNumbers = 0;
constexpr int kPrintModulo100 = 2;

// The flags of the node's FG (0 without FG); a value with kStandard stands for the
// registered default of the DiagramFlags option, kStandard kept. printNumbers (optional)
// receives the PM in effect.
int EffectiveFigureFlags(const Node* node, int* printNumbers);
// The first node whose move the diagram of the node numbers. With back, first up to the
// father with a move (not past a root or a variation start).
Node* FirstNodeOfFigure(Node* node, bool back);
// Along first sons from the node while the next one holds no FG.
Node* LastNodeOfFigure(Node* node);
// The first and last move number the figure of the node shows; false without FG.
bool FigureMoveRange(Node* node, int& first, int& last);
// Appends the figure's move range to the text: after a blank (in parentheses when asked)
// when the text is not empty; else as "first-last" or the single-move text. check: only
// when the figure asks for the range in captions. Answers whether anything was appended.
bool AppendDiagramMoveRange(Node* node, String8& text, bool parentheses, bool check);
// The node whose markup the record shows: the current node, or the last node of the
// current diagram when its flags ask for it; null without a current node.
Node* DiagramMarkupNode(const GameRecord& record);
// Builds the diagram of the record's current node into its view data: stones and numbers
// of the figure's moves and the caption. False (nothing done) when the node holds no FG.
bool DiagramLabels(GameRecord& record);
