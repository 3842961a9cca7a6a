/*
 * Running totals behind a player's statistics, so that a game can be added or taken out without
 * summing the rest again. AddGame and RemoveGame change the same sums with opposite signs, so a
 * game must be removed with the values it was added with. Only the year range cannot be undone
 * this way.
 */
#include "core/collection/player_stats.h"

#include <cmath>

void PlayerStats::AddGame(int outcome, double margin, bool byResignation, int year) {
    ++games;
    if (outcome != 0) {
        double m = outcome > 0 ? margin : -margin;
        if (outcome > 0) {
            ++wins;
            if (byResignation) ++resignationWins;
        } else {
            ++losses;
            if (byResignation) ++resignationLosses;
        }
        ++decided;
        marginSum += m;
        marginSquareSum += m * m;
    }
    if (year != 0) {
        ++dated;
        yearSum += year;
        if (year < firstYear || firstYear == 0) firstYear = year;
        if (year > lastYear || lastYear == 0) lastYear = year;
    }
}

bool PlayerStats::RemoveGame(int outcome, double margin, bool byResignation, int year) {
    --games;
    if (outcome != 0) {
        double m = outcome > 0 ? margin : -margin;
        if (outcome > 0) {
            --wins;
            if (byResignation) --resignationWins;
        } else {
            --losses;
            if (byResignation) --resignationLosses;
        }
        --decided;
        marginSum -= m;
        marginSquareSum -= m * m;
    }
    if (year == 0) return false;
    --dated;
    yearSum -= year;
    if (dated == 0) {
        firstYear = lastYear = 0;
        return false;
    }
    // With 1990 and 1995 as the range, removing a 1990 game resets both years, since another 1990
    // game may remain. When both ends are equal, the dated games left share that year and the
    // range stands. Recompute before the next AddGame, which takes 0 as unknown and would start
    // the range at its own year.
    if ((year == firstYear || year == lastYear) && firstYear != lastYear) {
        firstYear = lastYear = 0;
        return true;
    }
    return false;
}

double PlayerStats::MarginDeviation() const {
    if (decided <= 0) return 0;
    double mean = marginSum / decided;
    // Mean of the squares less the square of the mean: margins 2 and -4 give 10 - 1 = 9, a
    // deviation of 3.
    double variance = marginSquareSum / decided - mean * mean;
    return variance > 0 ? std::sqrt(variance) : 0;
}
