#pragma once
// PlayerStats: the numbers of one player of a players list, summed over the player's
// games in the list. Plain values, copied by value.

struct PlayerStats {
    double marginSum = 0;        // signed score margins of decided games, + when won
    double marginSquareSum = 0;
    int games = 0;
    int wins = 0;
    int losses = 0;
    int decided = 0;             // wins + losses
    int resignationWins = 0;
    int resignationLosses = 0;
    int yearSum = 0;             // over the games that have a year
    int dated = 0;
    int firstYear = 0;           // 0 when unknown
    int lastYear = 0;

    // outcome: 1 the player won, -1 lost, 0 no winner; margin: the result's score (0 when
    // it has none); year: 0 when the game has none.
    void AddGame(int outcome, double margin, bool byResignation, int year);
    // The reverse of AddGame. True when the first and last year were reset because the
    // year removed was one of them: they must be recomputed from the games.
    bool RemoveGame(int outcome, double margin, bool byResignation, int year);
    // The years are right: no dated game, or both years known.
    bool YearsValid() const { return dated == 0 || (firstYear != 0 && lastYear != 0); }

    // Percentages truncated; 0 without games to count.
    int WinRate() const { return decided > 0 ? wins * 100 / decided : 0; }
    int ResignationWinShare() const { return wins > 0 ? resignationWins * 100 / wins : 0; }
    int ResignationLossShare() const { return losses > 0 ? resignationLosses * 100 / losses : 0; }
    int AverageYear() const { return dated > 0 ? yearSum / dated : 0; }
    double AverageMargin() const { return decided > 0 ? marginSum / decided : 0; }
    // The standard deviation of the margins; never below 0 where rounding leaves the
    // variance a hair under it.
    double MarginDeviation() const;
};
