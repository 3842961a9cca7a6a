#pragma once
// The command-id table: for every command id that builds a command, the command class,
// its flags word and the values its constructor receives, in the order of the class's
// fields. The table is data only; the factory (command_factory.h) turns a row into a
// command through the builder its class registered.

#include <cstdint>

// Every class the table names. OptionOnOffCmd stands for the toggles of one option
// each; its first value is the option id.
enum class CommandClass : uint8_t {
    AboutDlgCmd,
    AdjustDiagramCmd,
    AnalyzePositionCmd,
    AnnotatedGamesCmd,
    AnnotationCmd,
    AutoReplayCmd,
    AutoSpeedCmd,
    BackToChoiceCmd,
    BoardCoordTypeCmd,
    BoardDisplayCmd,
    BoardQualityToggleCmd,
    BookFontFaceCmd,
    BookFontSizeCmd,
    BookLanguageCmd,
    BookNumColumnsCmd,
    ClearSelectedCmd,
    ComputerPlayerCmd,
    CountNodesCmd,
    DefaultEncodingCmd,
    DeleteAllMarksCmd,
    DeleteGameCmd,
    DeleteLabelsCmd,
    DeleteLastMoveCmd,
    DeleteMoveCmd,
    DeleteNodesCmd,
    DeletePropCmd,
    EditCopyASCIICmd,
    EditCopyPositionCmd,
    EditCopySGFCmd,
    EditLabelCmd,
    EngineSpeedCmd,
    EnterGameRecordCmd,
    ExportBookDlgCmd,
    ExportStatisticsDlgCmd,
    FavoriteCmd,
    FigureSplitCmd,
    FilterAvailCmd,
    FilterFriendsCmd,
    FilterPlayerCmd,
    FilterStrengthCmd,
    FindAgainCmd,
    FindAllCmd,
    FindAllGamesCmd,
    FindDiagramCmd,
    FindInVariationsCmd,
    FindInWholeTreeCmd,
    FindOnMainLineCmd,
    FindWhereCmd,
    FocusOnPaneCmd,
    GameInfoDlgCmd,
    GameModeCmd,
    GoInDirectionCmd,
    GoToMoveCmd,
    GoToNextGameCmd,
    GoToRandomGameCmd,
    GuessMoveCmd,
    GuessMoveHintCmd,
    GuessStatCmd,
    InsertMoveCmd,
    InsertNodeCmd,
    InsertVariationDiagramCmd,
    JosekiCornerCmd,
    LabelAsNumberCmd,
    LanguageNamesCmd,
    LaunchUrlCmd,
    LibFollowUpMovesCmd,
    LibraryJosekiCmd,
    LibShowContextCmd,
    LibSortByContextCmd,
    LumerixCmd,
    MakeMainBranchCmd,
    MarkGameCmd,
    MarkJosekiCmd,
    MarkLongestMovesCmd,
    MarkMoveCmd,
    MarkStonesCmd,
    MoveInputCmd,
    MoveNumberReadoutCmd,
    NamedGameFilterCmd,
    NewBoardWindowCmd,
    NewDiagramCmd,
    NewGameBoardSizeCmd,
    NewGameCmd,
    NewGameEventCmd,
    NewGameHandicapCmd,
    NewGamePlaceCmd,
    NewGameRulesCmd,
    NewGameSwapSidesCmd,
    NewMainWindowCmd,
    NextProblemCmd,
    NodeNameDlgCmd,
    OpenFolderDlgCmd,
    OpponentToPlayCmd,
    OptionOnOffCmd,
    PartialBoardCmd,
    PerformanceCheckCmd,
    PlayerNameCmd,
    PlayingUndoCmd,
    PlayMoveCmd,
    PlayOneMoveCmd,
    PlayPassCmd,
    PrevProblemCmd,
    PrisonersCmd,
    ProblemSettingsCmd,
    ProgramHelpCmd,
    RedoGoToCmd,
    ReplaySolutionCmd,
    ResetGuessCmd,
    ResetProblemsCmd,
    ResignQueryCmd,
    ResumePlayCmd,
    RotateGameCmd,
    ScoringDoneCmd,
    ScoringUndoCmd,
    ScrollByPageCmd,
    SearchStatCmd,
    SearchTimeCmd,
    SetMouseModeCmd,
    SetTimeLeftCmd,
    SetToPlayCmd,
    ShowFullScreenCmd,
    ShowHintCmd,
    ShowMoveNumberCmd,
    ShowNextMoveCmd,
    ShowPlayerNamesCmd,
    ShowToolbarCmd,
    ShowToolsCmd,
    SolveProblemsCmd,
    StartOfProblemCmd,
    StoneQualityToggleCmd,
    StopSearchCmd,
    SwitchColorsCmd,
    ToggleComputerPlayerCmd,
    ToggleReplayCmd,
    ToggleTreeViewCmd,
    ToolbarTitleFilesCmd,
    ToolbarTitleGamesCmd,
    ToolbarTitlePlayersCmd,
    TreeCompressCmd,
    TreeIconSizeCmd,
    TutorialCmd,
    UndoGoToCmd,
    UseFilteredGamesCmd,
    Count
};

constexpr int kCommandClassCount = int(CommandClass::Count);

// The class's name as the table spells it.
const char* CommandClassName(CommandClass cls);

// How a constructor value is worked out when the command is built.
enum class CommandArgKind : uint8_t {
    kInt,              // the value itself
    kContextPoint,     // the point of the context point (-1 when none is set)
    kIntOption,        // the current value of int option `value`
    kOptionOn,         // 1 when int option `value` is not 0, else 0
    kText,             // the translated text of text id `value`
    kEmptyText,        // an empty text
    kColorToPlay,      // the colour to play of the tab's record; Black without a tab
    kOpponentToPlay,   // the opponent of that colour; Black without a tab
    kCurrentNode,      // the tab's current node; null without a tab
    kAlternateMarkup,  // `value` when the tab's record uses alternative markup, else `other`
    kAreaMode,         // the tab's last area mouse mode; 12 without a tab
    kMarkerMode,       // the tab's last marker mouse mode; 5 without a tab
    kNotChecked,       // the negation of the new command's own IsChecked
    kWebAddress,       // the fixed web address of the command id
    kNewGameSettings,  // the settings the new-game command's own constructor takes
    kAlternateTwo,     // 0, or 2 when the factory is asked for the alternate form
    kTabTypeIs5,       // 1 when the tab's type is 5, else 0
};

struct CommandArg {
    CommandArgKind kind;
    int32_t value = 0;
    int32_t other = 0;
};

constexpr int kMaxCommandArgs = 6;

struct CommandIdRow {
    int32_t id;
    CommandClass cls;
    uint8_t flags;
    uint8_t argCount;
    CommandArg args[kMaxCommandArgs];
};

// The rows in ascending id order; each id appears once.
const CommandIdRow* CommandIdRows();
int CommandIdRowCount();
// The row of an id; null for an id that builds no command.
const CommandIdRow* FindCommandIdRow(int id);
