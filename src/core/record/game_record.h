#pragma once
// GameRecord: plays the games of one games list through on one board. It holds the
// current node and keeps the board in that node's position by undoing and executing
// nodes (node_execution.h), remembers in the games array the node last visited in each
// game, keeps a back and forward history, the clock and the view data of the shown
// position, and tells the observers of its games array what changed.
//
// Every change of the current node goes through SelectNode; walks through many nodes
// run inside a NodeWalkScope so that the views are told once.
//
// Invariants: the board shows the position of the current node (the root's parameters
// applied, then every node of the path executed in order); the four path counters
// describe that path; an entry of the games array is a node of its game.
//
// Nothing here keeps a node after it is freed: whoever deletes a subtree first calls
// ForgetNodesIn (history, last node, clock nodes, comment-edit node) and the
// games array's ResetToRoot, and selects a node outside it.

#include <memory>

#include "core/base/list_of.h"
#include "core/board/go_board_param.h"
#include "core/board/go_move.h"
#include "core/record/kv_time_record.h"
#include "core/record/annotator.h"
#include "core/record/game_score.h"
#include "core/view/view_data.h"

struct FindScope;
class GamesArray;
class List;
class GoBoard;
class Node;
class PointSet;
class SearchStatistics;
class String8;
class Territory;

class GameRecord {
public:
    // The board and the games array are not owned; a record without a games array keeps
    // no game index.
    explicit GameRecord(GoBoard* playBoard, GamesArray* gamesArray = nullptr);
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;
    virtual ~GameRecord();

    // ----- Virtual operations, in slot order -----
    // Resets (keeping the games array's entries with keepGames), appends the roots and
    // selects the first; with no root, a new empty game of the board's size.
    virtual void LoadGames(const ListOf<Node>& roots, bool resetPlayers, bool keepGames);
    virtual void NewGame(const GoBoardParam& param, bool keepGames);
    // Re-initialises the board (and resets the view data) when forced or when the
    // parameters or the size differ; otherwise leaves board and observers alone.
    virtual void ApplyGameParameters(const GoBoardParam& param, bool force);
    // Finds or adds the son of the current node that plays the move; does not select it.
    // created (optional) tells whether anything was added or written.
    virtual Node* AddMove(CodedMove move, bool lookThrough, SearchStatistics* statistics, Territory* territory,
                          bool* created);
    // The player of a colour.
    virtual void PropertyText(int color, String8& out);
    virtual bool ScoreFromTerritory(bool force, int& score, bool& fromTerritory);
    virtual int AnalyzeRegions(int point, bool wide, PointSet& out);
    virtual void UpdateScoringAt(bool estimate, bool inherit);
    virtual bool RunGameAnnotator(Annotator& annotator, ViewData* context);
    virtual void Refresh();
    virtual GoBoard* Board() const { return board; }
    virtual GoBoard* DisplayBoard() const { return board; }
    virtual void NotifyCurrentNode() {}
    virtual void RebuildNodeState();
    virtual bool RunAnnotators();
    virtual bool ShowsFatherTerritory() const { return false; }

    // ----- Selecting nodes -----
    // Undoes up to the common ancestor and executes down to the target (null: the empty
    // board of the current game's parameters). gameIndex -1 keeps the record's index.
    void SelectNode(Node* target, bool refresh, int gameIndex);
    // Finishes every change of the current node. A running clock that the change
    // interrupts first charges the side to move up to now and keeps its time on the node
    // it ran at (KvTimeRecord::KeepTimeOnNode): showing that node again, or the file,
    // must not give back what was spent there.
    void AfterNodeChange(bool refresh);
    void SyncGameIndex();
    // Empties the record; keepGames leaves the games array and the history alone.
    void Reset(bool keepGames);
    // Selects every node of the current tree in turn with the board's observers off and
    // comes back to the current node.
    void VisitAllNodes();

    // ----- History -----
    bool GoBack();
    bool GoForward();
    bool CanGoBack() const { return !m_backList.IsEmpty(); }
    bool CanGoForward() const { return !m_forwardList.IsEmpty(); }
    void ClearHistory();
    // Pops the back list's head and pushes the current node on the forward list without
    // selecting anything; the popped node unless it is the current node.
    Node* PopBack();
    Node* PeekForward() const;
    const ListOf<Node>& BackList() const { return m_backList; }
    const ListOf<Node>& ForwardList() const { return m_forwardList; }

    // ----- Moving and the tree -----
    void GoInDirection(int direction);
    bool CanGoInDirection(int direction) const;
    void MakeMainLine(bool nearestOnly);
    // Before the subtree of the node (null: anything) is deleted.
    void ForgetNodesIn(Node* top);
    void DeleteCurrentNode();
    // Selects nothing and empties the games array; failures are reported.
    void DeleteTrees();
    void ApplyRootParameters(const Node* node);
    // Answers whether the colour changed the node.
    bool SetToPlay(int color);
    bool CanDeleteCurrentNode() const;

    // ----- The shown position's view data (derived_node_state*.cpp) -----
    // Each writes straight into the 380 flag words and labels of the view data; none
    // allocates per point.
    // TB, TW and the other territory kinds of the node as flag bits, with the region
    // edges and dots when TB or TW has points; answers whether it had.
    bool TerritoryToFlags(Node* node);
    // Letters on the moves of the continuations (or, alternate markup, the alternatives).
    void ShowVariationLetters();
    // Numbers on the last moves up to the current node; captured or covered ones go into
    // the caption.
    void ShowMoveNumbers(String8& caption);
    // Labels the node's move with the number (see the implementation for the switches);
    // points: where a number may stand as a plain label. Answers whether the node has a
    // move (special moves included).
    bool LabelMove(Node* node, int number, bool stone, bool ghost, bool caption, bool prepend, bool annotate,
                   bool circle, PointSet& points, String8& captionText, bool& captionStarted);
    // The node's LB texts after the labels already shown; numbered stones while labels
    // are edited.
    void ShowLabels(Node* node);
    // LN into the view data's first list, AR into its second.
    void ShowLinesAndArrows(Node* node);
    void ShowGuessMarks(Node* node);
    // excluded: the empty points where the next move cannot lie; possible: where it may;
    // narrowed: near guesses or a hint region cut possible down.
    void GuessCandidates(Node* node, PointSet& excluded, PointSet& possible, bool& narrowed);
    // The next free capital letter on every listed point that has no label.
    void LabelCommentPoints(const List& points);
    // ORs the bits into the flag word of every point of the property (an inherited id
    // from the nearest ancestor-or-self holding it); answers whether there was one.
    static bool OrFlagsOfProperty(PointFlags* flags, Node* node, int id, PointFlags bits);
    // The node's position as the board shows it, with a temporary figure (figureFlags
    // 0: none) and its comment as caption, copied into the target; the record comes back
    // to its node and view data.
    void RenderNode(Node* node, ViewData& target, int figureFlags);
    // ShowLabels for the markup node of the current diagram.
    void ShowDiagramLabels();

    // ----- Queries -----
    Node* CurrentNode() const { return m_current; }
    int GameIndex() const { return m_gameIndex; }
    GamesArray* Games() const { return m_gamesArray; }
    int ToPlay() const { return m_toPlay; }
    int MoveNumber(bool inVariation, bool* fromMN) const;
    CodedMove CurrentMovePoint() const;
    bool IsOnMainLine() const { return variationDepth == 0; }
    bool IsGameOver() const;
    int PrisonerDifference() const;
    void MarkAllGamesChanged();
    bool UsesStandardMarkup() const { return (markupStyle & 3) == 0; }
    bool UsesAlternateMarkup() const { return (markupStyle & 1) != 0; }
    bool UsesAlternateAutoMarkup() const { return (markupStyle & 3) == 1; }
    void RememberVariation(Node* node, int index);
    int LastVariationAt(const Node* node) const;
    ViewData& View() { return m_viewData; }
    const ViewData& View() const { return m_viewData; }
    GameScore& Score() { return m_gameScore; }
    Node* LastNode() const { return m_lastNode; }
    Node* ClockInterruptedNode() const { return m_clockInterruptedNode; }
    // The node where the clock last kept a time that no one has taken yet, to mark its
    // file changed; null when none. Taking it forgets it.
    Node* TakeClockKeptNode();
    Node* CommentEditNode() const { return m_commentNode; }
    bool CommentEditing() const { return m_commentEditing; }
    void SetCommentEdit(Node* node, bool editing);
    const ListOf<Node>& CommentNodes() const { return m_commentNodes; }
    ListOf<Node>& CommentNodes() { return m_commentNodes; }
    void ClearCommentEdit();

    // ----- Node texts (node_texts.cpp) -----
    // The comment pane's text in and out: with the pane holding raw text of the comment
    // node, text is stored there first (a root's game comment GC before the separator
    // text 3130); then text becomes what the pane shows for the current node, raw for
    // editing. changed tells whether a node was changed; the answer whether the text did.
    bool SetCommentText(String8& text, bool& changed, bool editing, bool figure);
    // The comment of the node as shown: coordinates rewritten as labels, standard
    // comments translated, typography, each as the options say.
    void CommentDisplayText(Node* node, String8& out);
    // The points named in the current node's comment (with option CommentCleanup).
    void CommentPoints(List& out);
    void ScanCommentPoints(const String8& text, List* points, String8* out);
    // Old markup of the current node in today's properties: M as MA and TR, L as LB,
    // a GoWrite picture note WX as VW and FG.
    void ConvertOldMarkup();
    void ConvertAllOldMarkup();
    // The text of the id with a colour letter after each bare "^", as the current C.
    void SetColorComment(int textId);
    // The score track; answers the final score.
    int UpdateScoreTrack();

    // ----- Switches the games tab and the walks set -----
    bool Tracking() const { return m_tracking; }
    void SetTracking(bool on) { m_tracking = on; }
    bool IndexSync() const { return m_indexSync; }
    void SetIndexSync(bool on) { m_indexSync = on; }
    bool Watermark() const { return m_watermark; }
    void SetWatermark(bool on) { m_watermark = on; }
    bool AreaMarkup() const { return m_areaMarkup; }
    void SetAreaMarkup(bool on) { m_areaMarkup = on; }
    bool LabelEditing() const { return m_labelEditing; }
    void SetLabelEditing(bool on) { m_labelEditing = on; }
    bool Selecting() const { return m_selecting; }
    void SetSelecting(bool on) { m_selecting = on; }
    bool Rendering() const { return m_rendering; }
    void SetRendering(bool on) { m_rendering = on; }
    int InsertMoves() const { return m_insertMoves; }
    void SetInsertMoves(int count) { m_insertMoves = count; }

    // ----- Annotators (annotators.cpp) -----
    void SetFusekiAnnotator(Annotator* annotator);
    void ClearFusekiAnnotator() { m_fusekiAnnotator.reset(); }
    Annotator* GetFusekiAnnotator() const { return m_fusekiAnnotator.get(); }
    bool HasFusekiAnnotator() const { return m_fusekiAnnotator != nullptr; }
    void InvalidateFusekiAnnotator();
    void SetSearchAnnotator(Annotator* annotator) { m_searchAnnotator.reset(annotator); }
    Annotator* SearchAnnotator() const { return m_searchAnnotator.get(); }
    void ClearSearchCriteria() { m_searchAnnotator.reset(); }
    OwnerListOf<Annotator>& Annotators() { return m_annotators; }
    // Takes ownership.
    void AddAnnotator(Annotator* annotator);
    // Removes and deletes every owned annotator with the id; true when any went.
    bool RemoveAnnotators(int id);
    // The names of the owned annotators joined by "+".
    void AnnotatorNames(String8& out) const;
    // Asks one annotator about the node by its kind: the position on the record's board
    // (4), the game through RunGameAnnotator (8), or the node's properties.
    bool RunOneAnnotator(Annotator& annotator, Node* node, ViewData* context);
    // With a context every owned annotator runs and the last one answers; without one
    // they run until one fires.
    bool RunOwnedAnnotators(Node* node, ViewData* context);
    // The next node after start in the direction (3 to 6, else null) at which the
    // annotator fires, within the scope; across all games with allGames. A node
    // annotator only reads the nodes; a position annotator selects each node in turn and
    // leaves the record on the match, or on the last node it tried.
    Node* FindNode(Node* start, int direction, bool allGames, const FindScope* scope, Annotator* annotator);
    // The next node in the direction at which an owned annotator fires; the start node
    // when none does. Outside the directions 3 to 6 simply the step.
    Node* GoToNextAnnotated(int direction);

    // ----- Fields that executing properties read and change -----
    int moveCount = 0;           // moves executed from the root to the current node
    int variationMoveCount = 0;  // of those, the moves at or below the first variation start
    int variationDepth = 0;      // nodes of the path that start a variation
    int moveNumberResets = 0;    // MN properties executed on the path
    GoBoard* board;              // not owned
    KvTimeRecord clock;
    int markupStyle = 0;         // bit 0 alternate, bit 1 no automatic markup, bit 2 upper case

protected:
    friend void ExecuteNode(GameRecord& record, Node* node);
    friend void UndoNode(GameRecord& record);

    void ClearPathCounters();
    // Keeps the clock's time of the side to move on the node (KvTimeRecord::KeepTimeOnNode)
    // and remembers the node when it changed; answers whether it did.
    bool KeepClockTimeOn(Node* node);

    bool m_tracking = true;
    bool m_indexSync = true;
    Node* m_current = nullptr;
    int m_gameIndex = -1;
    GamesArray* m_gamesArray;  // not owned
    int m_toPlay = 1;
    ViewData m_viewData;
    bool m_watermark = false;
    Node* m_rememberedNode = nullptr;
    int m_rememberedVariation = 0;
    bool m_areaMarkup = false;
    bool m_labelEditing = false;
    bool m_selecting = false;
    Node* m_commentNode = nullptr;
    bool m_commentEditing = false;
    ListOf<Node> m_commentNodes;
    Node* m_clockInterruptedNode = nullptr;
    Node* m_clockKeptNode = nullptr;
    Node* m_lastNode = nullptr;
    int m_insertMoves = 0;
    std::unique_ptr<Annotator> m_searchAnnotator;
    std::unique_ptr<Annotator> m_fusekiAnnotator;
    OwnerListOf<Annotator> m_annotators;
    GameScore m_gameScore;
    ListOf<Node> m_backList;     // head: the most recent entry
    ListOf<Node> m_forwardList;  // head: the most recent entry
    bool m_navigating = false;
    bool m_rendering = false;
    String8 m_captionScratch;  // the scanned comment of the caption; keeps its room
    const Node* m_warnedRoot = nullptr;  // the last game warned of a move onto a stone; only compared
    ListOf<Node> m_path;  // scratch of SelectNode
};

// Turns the record's tracking off while it lives; at its end the tracking and index-sync
// switches come back and a changed current node is finished once, with a refresh.
class NodeWalkScope {
public:
    explicit NodeWalkScope(GameRecord& record);
    NodeWalkScope(const NodeWalkScope&) = delete;
    NodeWalkScope& operator=(const NodeWalkScope&) = delete;
    ~NodeWalkScope() { End(); }
    // Ends the scope early; later calls do nothing.
    void End();

private:
    GameRecord& m_record;
    bool m_savedTracking;
    bool m_savedIndexSync;
    bool m_armed = true;
    Node* m_savedNode;
};

// Where the node's game starts: its root, or the root's only son when the root is an
// empty header above a set-up position.
Node* GameStartNode(Node* node);
// Where the node's problem starts: its root, or the first son when only that sets up.
Node* ProblemStartNode(Node* node);
// The node's game is a bare position: AB and AW on the root, no handicap, no players.
bool IsPositionRecord(const Node* node);
// The variations at a node (atNode) or at its father; see the implementation.
void CollectVariations(Node* node, bool atNode, bool addSelf, bool addFirstSon, ListOf<Node>& out);
