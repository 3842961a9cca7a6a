/*
 * Copies the search settings between the options and two plain structs. Each Load reads the same
 * options that its Save writes, so a new field needs a line in both. The wrong-move and right-move
 * switches exist twice after FindSpec::Load: as flags and as a suffix on the text, which Save then
 * stores with it.
 */
#include "core/record/find_settings.h"

#include "core/settings/options.h"

namespace {

bool IsOn(int id) { return GetIntOption(id) != 0; }

// The test keeps a text that was saved with its marker from gaining another one on the next load.
void AppendUnlessLast(String8& text, char c) {
    if (text.LastChar() != c) text.AppendChar(c);
}

}  // namespace

void FindScope::Load() {
    mainLineOnly = IsOn(kOptFindOnMainLine);
    variationsOnly = IsOn(kOptFindInVariations);
    branchFirst = IsOn(kOptFindBranchFirst);
    allGames = IsOn(kOptFindAllGames);
    inRange = IsOn(kOptFindInRange);
    from = GetIntOption(kOptFindFromNumber);
    to = GetIntOption(kOptFindToNumber);
}

void FindScope::Save() const {
    SetIntOption(kOptFindOnMainLine, mainLineOnly);
    SetIntOption(kOptFindInVariations, variationsOnly);
    SetIntOption(kOptFindBranchFirst, branchFirst);
    SetIntOption(kOptFindAllGames, allGames);
    SetIntOption(kOptFindInRange, inRange);
    SetIntOption(kOptFindFromNumber, from);
    SetIntOption(kOptFindToNumber, to);
}

void FindSpec::Load() {
    propertyId = GetIntOption(kOptFindPropID);
    text = GetStringOption(kOptFindString);
    caseSensitive = IsOn(kOptCaseSensitive);
    matchEmphasis = IsOn(kOptMatchEmphasis);
    doubleEmphasis = IsOn(kOptFindDouble);
    inNextMoves = IsOn(kOptFindMoveAnnoNext);
    rightMove = IsOn(kOptFindRightMove);
    wrongMove = IsOn(kOptFindWrongMove);
    // A text saved with both markers keeps them as they are; marking it again would
    // make it grow by "~$" on every load and save.
    if (wrongMove && rightMove && text.EndsWith("~$", true)) return;
    // '~' has to come before '$': with both switches on, "abc" becomes "abc~$", the ending that
    // the test above recognises on the next load.
    if (wrongMove) AppendUnlessLast(text, '~');
    if (rightMove) AppendUnlessLast(text, '$');
}

void FindSpec::Save() const {
    SetIntOption(kOptFindPropID, propertyId);
    SetStringOption(kOptFindString, text);
    SetIntOption(kOptCaseSensitive, caseSensitive);
    SetIntOption(kOptMatchEmphasis, matchEmphasis);
    SetIntOption(kOptFindDouble, doubleEmphasis);
    SetIntOption(kOptFindMoveAnnoNext, inNextMoves);
    SetIntOption(kOptFindRightMove, rightMove);
    SetIntOption(kOptFindWrongMove, wrongMove);
}
