#pragma once
// A stand-in for the built-in engine's search while the Monte Carlo engine is not linked
// in: it thinks for the given time (asking the abort controller every millisecond) and
// answers a random legal move of the colour to play that does not fill one of its own
// eyes, or a pass. Same contract as the engine's timed search.

class AbortController;
class GoBoard;
class Territory;

int StandInMoveSearch(GoBoard& board, int milliseconds, Territory* territory, AbortController* abort);
