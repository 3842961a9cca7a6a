/*
 * Computes where the bar's controls go, from the bounds and the flags alone and without touching a
 * widget. The flags are first reduced to one mode, whose case gives frames to the controls it
 * shows, in five slots counted from the left (L) or the right (R). The slider then gets the room
 * left over, so it has to come after the buttons. At the end an empty frame means a hidden
 * control.
 */
#include "app/replay_bar_layout.h"

#include <algorithm>

namespace {

constexpr int kButtonHeight = 40;

enum class BarMode { Markup, Solving, Scoring, Playing, Editing, AutoReplay, Guessing, Matching, Replaying };

// Several flags can be set at once and the first match wins. ReplayBar sets solvingProblem only
// together with playingGame, so solving has to be tested before playing.
BarMode ModeOf(const ReplayBarFlags& f) {
    if (f.markupMode) return BarMode::Markup;
    if (f.solvingProblem) return BarMode::Solving;
    if (f.scoringGame) return BarMode::Scoring;
    if (f.playingGame) return BarMode::Playing;
    if (f.editingGame) return BarMode::Editing;
    if (f.autoReplayView) return BarMode::AutoReplay;
    if (f.guessingMoves) return BarMode::Guessing;
    if (f.matchingMode) return BarMode::Matching;
    return BarMode::Replaying;
}

// Has an order of its own, different from ModeOf: a matching tab, for example, wins over replaying
// here. Zero means no title, which is what a compact bar gets.
int ToolsTitle(const ReplayBarFlags& f) {
    if (f.compact) return 0;
    if (f.solvingProblem) return 303;
    if (f.inMatchingTab) return 3210;
    if (f.replayingGame) return 3465;
    if (f.playingGame) return 3464;
    if (f.markupMode) return 4047;
    if (f.guessingMoves) return 4307;
    if (f.editingGame) return 3462;
    if (f.matchingMode) return f.hasTab && f.josekiSearchRegion == 0 ? 337 : 312;
    if (f.scoringGame) return 4260;
    return 0;
}

}  // namespace

ReplayBarLayout LayoutReplayBar(const QRectF& bounds, const ReplayBarFlags& f) {
    ReplayBarLayout out;
    const int x0 = int(bounds.x()), y0 = int(bounds.y()), w = int(bounds.width()), hBar = int(bounds.height());
    const int s = f.compact ? 48 : 115;
    // The gap between buttons, at most 12. It shrinks when the width left beside the tools button
    // and the fixed 218 gets short.
    const int g = std::min((w - 218 - s) / 4, 12);
    const int h = g / 2;
    const int pitch = g + 40;
    int left[6] = {};   // L1..L5 at 1..5
    int right[6] = {};  // R0..R5
    // The spare width by which the R slots move right of the L slots. With x0 = 0, w = 800 and s =
    // 115, g is 12 and t is 407: L1 is 138, R1 is 545, and R5 is 753 with width 47, ending exactly
    // at 800. Without spare width the R slots fall on the L slots.
    const int t = w - x0 - s - 5 * g - 218;
    for (int k = 1; k <= 5; ++k) {
        left[k] = x0 + s + 17 + k * g + 40 * (k - 1) - h;
        right[k] = t > 0 ? left[k] + t : left[k];
    }
    right[0] = right[1] - pitch;
    const int sliderLeft = x0 + s + g + 17;
    // A slot is a 40 wide button with half a gap on both sides; the last one ends at the bar's
    // edge and has only one pixel there.
    auto slotWidth = [h](int k) { return k == 5 ? h + 41 : 2 * h + 40; };
    auto atR = [&](int k) { return QRect(right[k], y0, slotWidth(k), kButtonHeight); };
    auto atL = [&](int k) { return QRect(left[k], y0, slotWidth(k), kButtonHeight); };
    QRect* r = out.frames;

    out.toolsImageOnly = f.compact;
    out.toolsTitleId = ToolsTitle(f);
    r[kRbTools] = QRect(x0 + 9, y0 + 4, s, 32);
    out.rRightMostButton = QRect(right[5], y0, h + 41, kButtonHeight);

    const BarMode mode = ModeOf(f);
    switch (mode) {
        case BarMode::Solving:
            r[kRbProblemStart] = atR(1);
            r[kRbProblemUndo] = atR(2);
            r[kRbProblemHint] = atR(3);
            r[kRbPrevProblem] = atR(4);
            r[kRbNextProblem] = atR(5);
            out.rightMostButton = kRbNextProblem;
            break;
        case BarMode::Scoring:
            r[kRbCount] = atR(2);
            r[kRbTerrWhite] = atR(3);
            r[kRbTerrBlack] = atR(4);
            r[kRbScore] = atR(5);
            out.rightMostButton = kRbScore;
            break;
        case BarMode::Playing:
            r[kRbFlag] = atR(3);
            r[kRbHint] = atR(4);
            r[kRbScore] = atR(5);
            out.rightMostButton = kRbScore;
            break;
        case BarMode::Editing:
            r[kRbDeleteOne] = atL(1);
            r[kRbInsertOne] = atL(2);
            r[kRbInsertTwo] = atL(3);
            r[kRbPrev] = atR(4);
            r[kRbNext] = atR(5);
            break;
        case BarMode::Markup: {
            r[kRbAddWhite] = atL(1);
            r[kRbAddBlack] = atL(2);
            r[kRbMarkTriangle] = atR(3);
            r[kRbMarkCross] = atR(4);
            r[kRbMarkLabel] = atR(5);
            // The optional buttons must clear the add-black button by a gap.
            const int limit = left[2] + 2 * h + 40 + g;
            if (right[2] >= limit) r[kRbMarkSquare] = atR(2);
            if (right[1] >= limit) r[kRbMarkDiamond] = atR(1);
            if (right[0] >= limit) r[kRbPartialView] = QRect(right[0], y0, 2 * h + 40, kButtonHeight);
            out.rightMostButton = kRbMarkLabel;
            break;
        }
        case BarMode::Guessing:
            r[kRbGuess] = atL(1);
            r[kRbGuessMoveHint] = atR(3);
            r[kRbPrev] = atR(4);
            r[kRbNext] = atR(5);
            if (!f.onMainLine && !f.compact) {
                r[kRbBackToMain] = atR(3);
                r[kRbGuessMoveHint] = atR(2);
            }
            break;
        case BarMode::Matching: {
            // The statistics reach to the end of slot R3, or stop half a gap before it when the
            // delete button takes that slot.
            int edge = right[3] + 2 * h + 40;
            if (f.showDeleteLast) {
                edge = right[3] - h;
                r[kRbDeleteLast] = atR(3);
            }
            r[kRbMatchingStats] = QRect(left[1], y0 + 2, edge - left[1], kButtonHeight);
            r[kRbPrev] = atR(4);
            r[kRbNext] = atR(5);
            break;
        }
        case BarMode::AutoReplay:
            r[kRbAutoSlower] = atR(1);
            r[kRbAutoFaster] = atR(2);
            r[kRbAutoStop] = atR(3);
            r[kRbPrev] = atR(4);
            r[kRbNext] = atR(5);
            // Runs from the middle of the slower button to the middle of the faster one, which
            // centres the text between them.
            r[kRbSpeedLabel] = QRect(right[1] + h + 20, y0 + 10, g + 40, 20);
            break;
        case BarMode::Replaying:
            r[kRbAutoStop] = atR(3);
            r[kRbPrev] = atR(4);
            r[kRbNext] = atR(5);
            if (f.showSibling) {
                if (f.compact) {
                    r[kRbSibling] = atR(3);
                    // The sibling button takes over R3 in a compact bar; emptying the frame hides
                    // the auto replay button that was placed there.
                    r[kRbAutoStop] = QRect();
                } else {
                    r[kRbSibling] = atR(2);
                }
            }
            if (!f.onMainLine) r[kRbBackToMain] = atR(f.compact ? 2 : 1);
            if (f.inMatchingTab && f.onMainLine && !f.bareRoot) {
                r[kRbPrevGame] = atL(1);
                r[kRbNextGame] = atL(2);
            }
            break;
    }
    // Matching has already placed this button in R3. Elsewhere it takes L1, which kRbPrevGame also
    // uses, but ReplayBar never sets showDeleteLast in a matching tab.
    if (mode != BarMode::Matching && f.showDeleteLast) r[kRbDeleteLast] = atL(1);

    // The slider runs through the moves while replaying.
    const bool sliderMode = mode == BarMode::Replaying || mode == BarMode::AutoReplay;
    const bool sliderShown =
        sliderMode && !f.bareRoot && (!f.compact || (f.onMainLine && !f.autoReplayView));
    r[kRbSlider] = QRect(sliderLeft, y0, 0, hBar);
    if (sliderShown) {
        int lowBound = sliderLeft;
        // Reads the frames set above to see which left slots are taken, and starts the slider
        // behind them.
        if (!r[kRbDeleteLast].isEmpty()) lowBound = left[2];
        if (!r[kRbPrevGame].isEmpty()) lowBound = left[2] + 2 * h + 40 + 24;
        int highBound;
        if (f.compact) {
            highBound = right[2] + 2 * h + 40;
        } else {
            // Picks the R slot before which the slider must end: R1 in the general case, R2 with
            // branches on the main line, and R3 when there are no branches and no auto replay.
            int k = 1;
            if (!f.hasBranches && !f.autoReplayView) {
                k = 3;
            } else if (f.hasBranches && f.onMainLine && !f.autoReplayView) {
                k = 2;
            }
            highBound = right[k] - 12;
        }
        int width = highBound - lowBound;
        if (width < 41) width = 0;
        int x = lowBound;
        if (width != 0) {
            const float realWidth = float(bounds.width());
            // Tries to centre the slider by using the larger margin on both sides. At width 800
            // without branches or left buttons the bounds are 144 and 637; the margin becomes 190,
            // below the limit of 280, so the slider runs from 190 to 610. The limit keeps a
            // centred slider wider than 240; otherwise it fills its bounds.
            const float cx = std::max(realWidth - float(highBound), std::max(float(lowBound), float(left[2])));
            if (cx < realWidth * 0.5f - 120.0f) {
                x = int(cx);
                width = int(realWidth - cx) - int(cx);
            }
        }
        r[kRbSlider] = QRect(x, y0, width, hBar);
    }

    // A control busy with an activity gives way to its indicator.
    if (f.animateInRightMostButton) r[out.rightMostButton] = QRect();
    // Comes after the last change to a frame, since the flags are derived from the frames. Score
    // and hint are then hidden by flag alone and keep their frames.
    for (int i = 0; i < kRbControlCount; ++i) out.hidden[i] = r[i].isEmpty();
    if (f.isAnimatingScore) out.hidden[kRbScore] = true;
    if (f.isAnimatingHint) out.hidden[kRbHint] = true;
    return out;
}
