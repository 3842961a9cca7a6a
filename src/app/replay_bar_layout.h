#pragma once
// Where the replay bar puts its controls: five button slots computed from the bar's width,
// the controls the current mode shows, the slider between them, and the tools button's
// title. A pure function of the bar's bounds and mode flags, so that every width and mode
// can be checked without a window.

#include <QRect>
#include <QRectF>

// The bar's controls, in the order their frames are applied.
enum ReplayBarControl {
    kRbTools,
    kRbNext,
    kRbPrev,
    kRbSibling,
    kRbDeleteLast,
    kRbBackToMain,
    kRbAutoStop,
    kRbAutoFaster,
    kRbAutoSlower,
    kRbSpeedLabel,
    kRbFlag,
    kRbScore,
    kRbCount,
    kRbHint,
    kRbGuessMoveHint,
    kRbGuess,
    kRbDeleteOne,
    kRbInsertOne,
    kRbInsertTwo,
    kRbProblemStart,
    kRbProblemUndo,
    kRbPrevProblem,
    kRbNextProblem,
    kRbProblemHint,
    kRbPrevGame,
    kRbNextGame,
    kRbAddWhite,
    kRbAddBlack,
    kRbMarkLabel,
    kRbMarkTriangle,
    kRbMarkCross,
    kRbMarkDiamond,
    kRbMarkSquare,
    kRbPartialView,
    kRbTerrWhite,
    kRbTerrBlack,
    kRbMatchingStats,
    kRbSlider,
    kRbControlCount
};

// What the layout reads of the bar: its mode flags and the node's place.
struct ReplayBarFlags {
    bool compact = false;
    bool showDeleteLast = false;
    bool playingGame = false;
    bool replayingGame = false;
    bool scoringGame = false;
    bool editingGame = false;
    bool solvingProblem = false;
    bool autoReplayView = false;
    bool showSibling = false;
    bool guessingMoves = false;
    bool markupMode = false;
    bool matchingMode = false;
    bool inMatchingTab = false;
    bool hasBranches = false;
    bool onMainLine = true;
    // The node is a game-information root without a first son (a game of no moves).
    bool bareRoot = false;
    bool hasTab = true;
    int josekiSearchRegion = 0;
    bool animateInRightMostButton = false;
    bool isAnimatingScore = false;
    bool isAnimatingHint = false;
};

struct ReplayBarLayout {
    QRect frames[kRbControlCount];
    // An empty frame hides its control; so do the activity states.
    bool hidden[kRbControlCount] = {};
    // Text id of the tools button's title; 0 for the empty title.
    int toolsTitleId = 0;
    // The tools button shows only its image (compact), else its image right of the title.
    bool toolsImageOnly = false;
    QRect rRightMostButton;
    ReplayBarControl rightMostButton = kRbNext;
};

ReplayBarLayout LayoutReplayBar(const QRectF& bounds, const ReplayBarFlags& flags);
