#include "app/main_view_layout.h"

#include <algorithm>

namespace {

constexpr double kDivider = 3;      // thickness of every divider
constexpr double kOverlap = -1;     // the formats' spacing next to a divider
constexpr double kBarHeight = 40;   // player names and replay bar
constexpr double kBoardMin = 300;   // board width and height, replay width
constexpr double kSearchHeight = 30;
constexpr double kGamesMinHeight = 60;
constexpr double kToPlaySide = 40;

// A view of span s placed after a divider: the divider starts one before the end of the
// view in front of it, and the next view one before the divider's end.
constexpr double kAcrossDivider = kDivider + 2 * kOverlap;  // +1

double Clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

bool HasPane(unsigned long long mask, int pane) { return ((mask >> pane) & 1u) != 0; }

// Raise to the minimum, then lower to the bounds; the field keeps the result.
double Fit(double& size, double minimum, double bound) {
    if (size < minimum) size = minimum;
    if (bound < size) size = bound;
    return size;
}

}  // namespace

const char* MainViewSlotName(int slot) {
    static const char* const kNames[kMainViewSlotCount] = {"games",   "players", "board",  "names",      "toPlay",
                                                           "tree",    "comment", "replay", "search",     "gDiv",
                                                           "playersDiv", "cDiv", "tDiv",   "pDiv"};
    return slot >= 0 && slot < kMainViewSlotCount ? kNames[slot] : "";
}

bool IsSlotHiddenByLayout(MainLayoutKind kind, int slot) {
    if (kind == MainLayoutKind::Problem) {
        return slot == kSlotNames || slot == kSlotCommentDivider || slot == kSlotPlayersDivider;
    }
    return slot == kSlotToPlay || slot == kSlotToPlayDivider;
}

void MainViewMinimumSize(MainLayoutKind kind, double& width, double& height) {
    if (kind == MainLayoutKind::Regular) {
        // games 0 | gDiv | board 300 | cDiv | comment 0; names, board, replay, tree 0.
        width = 2 * kAcrossDivider + kBoardMin;
        height = kBarHeight + kBoardMin + kBarHeight + kAcrossDivider;
    } else {
        // games 0 | gDiv | board 300; comment 40 over pDiv, board, replay, tree 0.
        width = kAcrossDivider + kBoardMin;
        height = kToPlaySide + kAcrossDivider + kBoardMin + kBarHeight + kAcrossDivider;
    }
}

MainViewConstants UpdateSizeConstraints(MainLayoutKind kind, unsigned long long paneMask, double width,
                                        double height, MainViewSizes& sizes) {
    MainViewConstants c;
    const double games = Fit(sizes.gamesViewWidth, kMinGamesWidth, width);
    c.gamesWidth = HasPane(paneMask, kPaneGames) ? games : 0;
    const double players = Fit(sizes.playersViewHeight, kMinPlayersHeight, height);
    c.playersHeight = HasPane(paneMask, kPanePlayers) ? players : 0;
    const double tree = Fit(sizes.treeViewHeight, kMinTreeHeight, height);
    c.treeHeight = HasPane(paneMask, kPaneTree) ? tree : 0;
    if (kind == MainLayoutKind::Regular) {
        const double comment = Fit(sizes.commentViewWidth, kMinCommentWidth, width);
        c.comment = HasPane(paneMask, kPaneComment) ? comment : 0;
    } else {
        c.comment = Fit(sizes.commentViewHeight, kMinCommentHeight, height);
    }
    return c;
}

MainViewLayout SolveMainViewLayout(MainLayoutKind kind, double width, double height,
                                   const MainViewConstants& constants) {
    MainViewLayout out;
    double minWidth = 0, minHeight = 0;
    MainViewMinimumSize(kind, minWidth, minHeight);
    const double W = std::max(width, minWidth);
    const double H = std::max(height, minHeight);
    auto& f = out.frames;
    for (int slot = 0; slot < kMainViewSlotCount; ++slot) out.hidden[slot] = IsSlotHiddenByLayout(kind, slot);

    if (kind == MainLayoutKind::Regular) {
        // Across: games | gDiv | board | cDiv | comment, board at least 300.
        const double games = Clamp(constants.gamesWidth, 0, W - 2 * kAcrossDivider - kBoardMin);
        const double comment = Clamp(constants.comment, 0, W - 2 * kAcrossDivider - kBoardMin - games);
        const double boardX = games + kAcrossDivider;
        const double boardW = W - 2 * kAcrossDivider - games - comment;
        const double commentX = W - comment;
        // Down the left: search 30 | games >= 60 | playersDiv | players | tDiv | tree.
        const double players = Clamp(constants.playersHeight, 0,
                                     H - kSearchHeight - kGamesMinHeight - 2 * kAcrossDivider);
        // The board column: names 40 | board >= 300 | replay 40, above tDiv and the tree.
        const double tree = Clamp(constants.treeHeight, 0,
                                  std::min(H - kSearchHeight - kGamesMinHeight - 2 * kAcrossDivider - players,
                                           H - 2 * kBarHeight - kBoardMin - kAcrossDivider));
        const double treeY = H - tree;
        const double tDivY = treeY - kDivider - kOverlap;
        const double bottom = tDivY - kOverlap;  // bottom of players, replay, comment, gDiv, cDiv
        const double playersY = bottom - players;
        const double playersDivY = playersY - kDivider - kOverlap;
        const double gamesBottom = playersDivY - kOverlap;

        f[kSlotSearch] = {0, 0, games, kSearchHeight};
        f[kSlotGames] = {0, kSearchHeight, games, gamesBottom - kSearchHeight};
        f[kSlotPlayersDivider] = {0, playersDivY, games, kDivider};
        f[kSlotPlayers] = {0, playersY, games, players};
        f[kSlotGamesDivider] = {games + kOverlap, 0, kDivider, bottom};
        f[kSlotNames] = {boardX, 0, boardW, kBarHeight};
        f[kSlotBoard] = {boardX, kBarHeight, boardW, bottom - 2 * kBarHeight};
        f[kSlotReplay] = {boardX, bottom - kBarHeight, boardW, kBarHeight};
        f[kSlotCommentDivider] = {boardX + boardW + kOverlap, 0, kDivider, bottom};
        f[kSlotComment] = {commentX, 0, comment, bottom};
        f[kSlotTreeDivider] = {0, tDivY, W, kDivider};
        f[kSlotTree] = {0, treeY, W, tree};
        f[kSlotToPlay] = {boardX, kBarHeight, 0, 0};
        f[kSlotToPlayDivider] = {boardX, kBarHeight, kDivider, kDivider};
        out.constants = {games, players, tree, comment};
    } else {
        // Across: games | gDiv | board to the edge; comment and the 40-wide to-play view above it.
        const double games = Clamp(constants.gamesWidth, 0, W - kAcrossDivider - kBoardMin);
        const double boardX = games + kAcrossDivider;
        const double boardW = W - boardX;
        // Down the board column: comment >= 40 | pDiv | board >= 300 | replay 40 | tDiv | tree.
        const double tree = Clamp(constants.treeHeight, 0,
                                  H - kToPlaySide - kAcrossDivider - kBoardMin - kBarHeight - kAcrossDivider);
        const double comment = Clamp(constants.comment, kToPlaySide,
                                     H - kAcrossDivider - kBoardMin - kBarHeight - kAcrossDivider - tree);
        const double treeY = H - tree;
        const double tDivY = treeY - kDivider - kOverlap;
        const double bottom = tDivY - kOverlap;  // bottom of games, gDiv, replay and players
        const double pDivY = comment + kOverlap;
        const double boardY = pDivY + kDivider + kOverlap;
        // The games list's bottom is tied to the replay bar's, which leaves the players
        // list between playersDiv and tDiv one point short: -1 high.
        const double gamesBottom = bottom;
        const double playersDivY = gamesBottom + kOverlap;
        const double playersY = playersDivY + kDivider + kOverlap;

        f[kSlotSearch] = {0, 0, games, kSearchHeight};
        f[kSlotGames] = {0, kSearchHeight, games, gamesBottom - kSearchHeight};
        f[kSlotPlayersDivider] = {0, playersDivY, games, kDivider};
        f[kSlotPlayers] = {0, playersY, games, bottom - playersY};
        f[kSlotGamesDivider] = {games + kOverlap, 0, kDivider, bottom};
        f[kSlotComment] = {boardX, 0, boardW - kToPlaySide, comment};
        f[kSlotToPlay] = {W - kToPlaySide, 0, kToPlaySide, kToPlaySide};
        f[kSlotToPlayDivider] = {boardX, pDivY, boardW, kDivider};
        f[kSlotBoard] = {boardX, boardY, boardW, bottom - kBarHeight - boardY};
        f[kSlotReplay] = {boardX, bottom - kBarHeight, boardW, kBarHeight};
        f[kSlotTreeDivider] = {0, tDivY, W, kDivider};
        f[kSlotTree] = {0, treeY, W, tree};
        f[kSlotNames] = {0, 0, 0, kBarHeight};
        f[kSlotCommentDivider] = {0, 0, kDivider, 0};
        out.constants = {games, f[kSlotPlayers].height, tree, comment};
    }
    return out;
}

MainViewLayout LayOutMainView(MainLayoutKind kind, double width, double height, unsigned long long paneMask,
                              const MainViewSizes& remembered) {
    MainViewSizes sizes = remembered;
    const MainViewConstants constants = UpdateSizeConstraints(kind, paneMask, width, height, sizes);
    MainViewLayout layout = SolveMainViewLayout(kind, width, height, constants);
    layout.sizes = sizes;
    return layout;
}
