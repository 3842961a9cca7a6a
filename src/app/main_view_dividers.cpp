/*
 * Works out what the end of a divider drag should store and which panes it should switch, without
 * doing either. Each pane's measured size is compared with its minimum and its visibility option,
 * and the resulting steps are returned in order for the caller to carry out.
 */
#include "app/main_view_dividers.h"

#include "app/cg_divider_view.h"

namespace {

constexpr int kOptionShowComments = 74;
constexpr int kOptionShowGamesList = 73;
constexpr int kOptionShowPlayersList = 288;
constexpr int kOptionShowTree = 381;
constexpr int kOptionCommentWidth = 284;
constexpr int kOptionGamesWidth = 286;
constexpr int kOptionPlayersHeight = 287;
constexpr int kOptionTreeHeight = 282;
constexpr int kOptionCommentHeight = 283;

// With a minimum of 100, a size of 150.7 on a hidden pane writes 150 and switches the pane; a size
// of 40 on a shown pane only switches it, leaving the stored size as it was.
void PlanRow(std::vector<DividerSaveStep>& steps, double size, double minimum, int sizeOption,
             int visibilityOption, int pane, OptionReader readOption) {
    DividerSaveStep step;
    const bool large = size >= minimum;
    if (large) {
        step.sizeOption = sizeOption;
        step.sizeValue = static_cast<int>(size);
    }
    const bool shown = readOption(visibilityOption) != 0;
    if (large != shown) step.togglePane = pane;
    // A hidden pane below its minimum needs nothing, so it adds no step.
    if (step.sizeOption != 0 || step.togglePane != 0) steps.push_back(step);
}

}  // namespace

double DividerDragValue(double value, double minimum) { return SnappedDividerValue(value, minimum); }

std::vector<DividerSaveStep> PlanDividerSave(MainLayoutKind kind, const MainViewSizes& measured,
                                             OptionReader readOption) {
    std::vector<DividerSaveStep> steps;
    if (kind == MainLayoutKind::Regular) {
        PlanRow(steps, measured.commentViewWidth, kMinCommentWidth, kOptionCommentWidth, kOptionShowComments,
                kPaneComment, readOption);
    }
    PlanRow(steps, measured.gamesViewWidth, kMinGamesWidth, kOptionGamesWidth, kOptionShowGamesList, kPaneGames,
            readOption);
    PlanRow(steps, measured.playersViewHeight, kMinPlayersHeight, kOptionPlayersHeight, kOptionShowPlayersList,
            kPanePlayers, readOption);
    PlanRow(steps, measured.treeViewHeight, kMinTreeHeight, kOptionTreeHeight, kOptionShowTree, kPaneTree,
            readOption);
    // The height has no visibility check, so its step never switches a pane.
    if (measured.commentViewHeight >= kMinCommentHeight) {
        steps.push_back({kOptionCommentHeight, static_cast<int>(measured.commentViewHeight), 0});
    }
    return steps;
}
