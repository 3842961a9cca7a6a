#pragma once
// The arrangement of the document window's fourteen views, solved by hand from the main
// view's constraint formats, with no widget in sight: bounds, layout kind, pane mask and
// the five remembered sizes in; frames and the clamped sizes out.
//
// The formats pin every view except where the four resizable sizes meet the required
// minimums (board and replay bar 300 wide, board 300 high, games list 60 high, search bar
// 30 high, to-play indicator 40 high). Where the formats leave a choice, the rules are:
// - the search bar takes its minimum height 30 and the games list the rest;
// - a size constraint (priority 490) is honoured as far as the required constraints
//   allow, in the order the constraints are made (games width, players height, tree
//   height, comment); a later one takes what the earlier ones leave, down to 0;
// - bounds below the window's minimum size are laid out as that minimum;
// - views that no format places (the player names and cDiv in the problem layout) get
//   their fixed sizes at the origin; they are hidden there anyway.

#include <array>

#include "core/command/games_tab.h"

// Pane numbers of the games tab beside those it names itself.
constexpr int kPaneReplay = 13;
constexpr int kPaneSearch = 40;
constexpr int kPaneNames = 41;

// Minimums of the resizable panes while laid out (also the dividers' minimums).
constexpr double kMinGamesWidth = 120;
constexpr double kMinPlayersHeight = 60;
constexpr double kMinTreeHeight = 60;
constexpr double kMinCommentWidth = 120;
constexpr double kMinCommentHeight = 40;

enum class MainLayoutKind { Regular, Problem };

// The views in the order of the formats' names.
enum MainViewSlot {
    kSlotGames,
    kSlotPlayers,
    kSlotBoard,
    kSlotNames,
    kSlotToPlay,
    kSlotTree,
    kSlotComment,
    kSlotReplay,
    kSlotSearch,
    kSlotGamesDivider,
    kSlotPlayersDivider,
    kSlotCommentDivider,
    kSlotTreeDivider,
    kSlotToPlayDivider,
    kMainViewSlotCount
};

// Names the formats give the views, in slot order.
const char* MainViewSlotName(int slot);

struct LayoutFrame {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LayoutFrame&) const = default;
};

// The four (regular) or four (problem) remembered sizes; the main view's fields.
struct MainViewSizes {
    double gamesViewWidth = 450;
    double playersViewHeight = 100;
    double treeViewHeight = 40;
    double commentViewWidth = 180;
    double commentViewHeight = 30;
    bool operator==(const MainViewSizes&) const = default;
};

// The constants the size constraints get.
struct MainViewConstants {
    double gamesWidth = 0;
    double playersHeight = 0;
    double treeHeight = 0;
    double comment = 0;  // width in the regular layout, height in the problem layout
    bool operator==(const MainViewConstants&) const = default;
};

struct MainViewLayout {
    std::array<LayoutFrame, kMainViewSlotCount> frames{};
    std::array<bool, kMainViewSlotCount> hidden{};  // hidden by the layout itself
    MainViewSizes sizes;          // remembered sizes after clamping
    MainViewConstants constants;  // the size constraints' constants
};

// Hidden by layout kind: names, cDiv and playersDiv in the problem layout; the to-play
// view and pDiv in the regular layout.
bool IsSlotHiddenByLayout(MainLayoutKind kind, int slot);

// The smallest bounds at which every required constraint holds.
void MainViewMinimumSize(MainLayoutKind kind, double& width, double& height);

// `updateSizeConstraints`: raises each remembered size to its minimum, lowers it to the
// bounds, and gives its constraint the size or 0 as the pane mask says (the problem
// layout's comment height ignores the mask). `sizes` is changed as the view's fields are.
MainViewConstants UpdateSizeConstraints(MainLayoutKind kind, unsigned long long paneMask, double width,
                                        double height, MainViewSizes& sizes);

// Solves the formats for the given size-constraint constants.
MainViewLayout SolveMainViewLayout(MainLayoutKind kind, double width, double height,
                                   const MainViewConstants& constants);

// Both of the above: what the view does on a layout pass.
MainViewLayout LayOutMainView(MainLayoutKind kind, double width, double height, unsigned long long paneMask,
                              const MainViewSizes& remembered);
