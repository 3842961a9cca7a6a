#pragma once
// The text ids of the core's questions whose answers perform a command
// (UserInterface::AlertEnded): each family installs the answer to its own question.

constexpr int kMessageNumberAllMoves = 508;  // numbering every move is slow: warn again?
constexpr int kMessageResign = 545;       // resign the game being played?
constexpr int kMessageAdjourn = 552;      // adjourn the game being played?
constexpr int kMessageRevertFile = 583;   // a file changed on disk: read it again?
constexpr int kMessageDeleteGames = 596;  // delete the games asked about?
constexpr int kMessageNextGame = 597;     // go on to the next game?
