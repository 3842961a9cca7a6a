// The result of a library search as the board view shows it: the header, the lettered
// continuations with counts, shares and players, and the context numbers.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/board/board_const.h"
#include "core/collection/game_group.h"
#include "core/collection/library_matcher.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/view_data.h"

namespace {

// The low two bits of a tagged value carry flags and the other bits the node's address, so this
// works only for nodes aligned to at least four bytes. An address ending in hex 8 with both flags
// set ends in B, and the mask brings back the 8.
const Node* RootOf(int64_t tagged) { return reinterpret_cast<const Node*>(tagged & ~int64_t(3)); }

// The winner in the searched colours: 1 Black, 2 White, 0 unknown.
int WinnerInSearchedColours(int64_t tagged) {
    double score = 0;
    bool byResignation = false;
    int w = RootOf(tagged)->AsRoot()->Winner(score, byResignation);
    if (w != kBlack && w != kWhite) return 0;
    // Flag 2 marks a game matched with its colours exchanged. After the test above w is 1 or 2,
    // and XOR with 3 turns one into the other.
    if (tagged & 2) w ^= 3;
    return w;
}

void AppendYears(String8& text, int first, int last) {
    // A year of 0 stands for unknown and leaves the text as it was. Equal years give one number,
    // as in (1985), different ones a range, as in (1985-1992).
    if (first == 0 || last == 0) return;
    text.Append(" (");
    text.AppendInt(first);
    if (last != first) {
        text.Append("-");
        text.AppendInt(last);
    }
    text.Append(")");
}

// The player of the continuation is named first: flag 1 says that it was White in the searched
// colours.
void AppendGameLine(String8& text, int64_t tagged) {
    const Node* root = RootOf(tagged);
    String8 black, white, name;
    root->GetText(kIdPB, black);
    root->GetText(kIdPW, white);
    // Names go into the searched colours here because w is already in them. With both flags set,
    // white now holds the PB name and is listed first, which is the same player AppendPlayers
    // would count.
    if (tagged & 2) black.Swap(white);
    const int w = WinnerInSearchedColours(tagged);
    if ((tagged & 1) == 0) {
        text.Append(black);
        if (w == kWhite) text.Append(" (lost)");
        if (w == kBlack) text.Append(" (won)");
        text.Append(" vs. ");
        text.Append(white);
    } else {
        text.Append(white);
        if (w == kBlack) text.Append(" (lost)");
        if (w == kWhite) text.Append(" (won)");
        text.Append(" vs. ");
        text.Append(black);
    }
    if (root->GetText(kIdGN, name) && !name.IsEmpty()) {
        text.Append(" (");
        text.Append(name);
        text.Append(")");
    }
}

// The names of the players who played the continuation, most frequent first.
void AppendPlayers(String8& text, const List& games) {
    std::vector<String8> names;
    std::vector<int> counts;
    for (int64_t tagged : games) {
        // Flag 1 gives the player in the searched colours and flag 2 turns that back into the
        // game's own colours, since PB and PW are stored that way: tag 1 reads PW, tag 3 reads PB.
        const bool white = ((tagged & 1) != 0) != ((tagged & 2) != 0);
        String8 name;
        RootOf(tagged)->GetText(white ? kIdPW : kIdPB, name);
        if (name.IsEmpty()) continue;
        size_t i = 0;
        while (i < names.size() && !(names[i] == name)) ++i;
        // names and counts run in parallel. Once 100 different names are held, further new names
        // are dropped, while those already listed go on counting.
        if (i < names.size()) {
            ++counts[i];
        } else if (names.size() < 100) {
            names.push_back(name);
            counts.push_back(1);
        }
    }
    // Selection sort by falling count. Both vectors must be swapped together, or a name would show
    // another player's count.
    for (size_t i = 0; i < names.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < names.size(); ++j)
            if (counts[j] > counts[best]) best = j;
        std::swap(names[i], names[best]);
        std::swap(counts[i], counts[best]);
    }
    for (size_t i = 0; i < names.size() && i < 5; ++i) {
        text.Append("\n");
        text.Append(names[i]);
        text.Append(" ");
        text.AppendInt(counts[i]);
    }
}

}  // namespace

// Ranks the continuation points once and uses that order for the letters, the labels and the top
// three counts, so these must all be taken from the same points vector.
void LibraryMatcher::AnnotateView(ViewData& viewData, GameGroup* matchingGroup) {
    // There is no return in this branch: the code below still runs, so that the move statistics
    // are set to zeros instead of keeping those of an earlier search.
    if (matchCount == 0) {
        String8 text = GetLangText(3059);
        if (GetIntOption(kOptLibShowTime) != 0) {
            text.Append(" (");
            text.AppendReal(elapsedMs / 1000.0, 2);
            text.Append("s)");
        }
        viewData.m_caption = text;
    }
    // The point table ends with a 0, so 0 is no board point here, and the loops over it never
    // visit continuations[0]; that list has to be handled separately.
    const int16_t* order = GoBoardConst::TablesOfSize(size).allPoints;
    // Years per continuation point.
    int pointFirst[kPointTableSize] = {}, pointLast[kPointTableSize] = {};
    for (const int16_t* p = order; *p != 0; ++p) {
        for (int64_t tagged : continuations[*p]) {
            const int year = RootOf(tagged)->GameYear();
            if (year == 0) continue;
            if (pointFirst[*p] == 0 || year < pointFirst[*p]) pointFirst[*p] = year;
            if (year > pointLast[*p]) pointLast[*p] = year;
        }
    }
    // Ranking.
    int minScore = 0;
    // minScore starts at 0 and so ends up zero or negative; its absolute value lifts the lowest
    // context score to zero in the key below.
    for (const int16_t* p = order; *p != 0; ++p)
        if (moveCounts[*p] > 0 && contextScores[*p] < minScore) minScore = contextScores[*p];
    const bool byContext = GetIntOption(kOptLibSortByContext) != 0;
    std::vector<int> points, keys;
    for (const int16_t* p = order; *p != 0; ++p) {
        const int n = moveCounts[*p];
        if (n <= 0) continue;
        int key = n;
        // The sum is at least matchCount, which puts frequent moves ahead of rare ones, whose key
        // is their own count. With 1000 matches and minScore -40, a move played 31 times (above
        // 1000 / 33 = 30) and scoring -40 gets key 1000, while one played 20 times gets 20.
        if (byContext && (n >= 50 || n > matchCount / 33)) key = matchCount + std::abs(minScore) + contextScores[*p];
        points.push_back(*p);
        keys.push_back(key);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < points.size(); ++j)
            if (keys[j] > keys[best]) best = j;
        std::swap(points[i], points[best]);
        std::swap(keys[i], keys[best]);
    }
    // Won and lost over every list.
    int totalWon = 0, totalLost = 0;
    for (const int16_t* p = order; *p != 0; ++p) CountResults(continuations[*p], totalWon, totalLost);
    // List 0 belongs to no point of the table but counts towards the overall share, against which
    // the single moves are judged below.
    CountResults(continuations[0], totalWon, totalLost);
    SetLibraryWonLost(totalWon, totalLost);
    const double share = totalWon + totalLost > 0 ? double(totalWon) / (totalWon + totalLost) : 0.0;

    rankedPoints.Clear();
    for (int p : points) rankedPoints.Append(p);
    // The 0 stands for the continuations elsewhere and comes after the real points, so it does not
    // shift their letters.
    if (elsewhereCount > 0) rankedPoints.Append(0);
    if (matchingGroup != nullptr) SetMoveLetters(matchingGroup->games, rankedPoints);

    int aCounts[3] = {};
    int blackShare = 0, whiteShare = 0;
    if (matchCount > 0) {
        String8 text = GetLangText(wholeBoard ? (matchCount == 1 ? 3058 : 3048) : (matchCount == 1 ? 3236 : 3237));
        String8 count;
        count.AppendInt(matchCount);
        if (partial) count.Append("+");
        text.ReplaceFirst("^", count.Text());
        text.Append(":");
        text.Append(" ");
        const int wonPercent = totalWon + totalLost > 0 ? totalWon * 100 / (totalWon + totalLost) : 0;
        // The won share is that of the side to play, so it is turned round when White is to play:
        // 7 won and 5 lost give 58 percent, hence 42 for Black and 58 for White.
        blackShare = toPlay == kWhite ? 100 - wonPercent : wonPercent;
        whiteShare = 100 - blackShare;
        // A colour with a share of 0 is left out, and one with 100 is shown without a number.
        if (whiteShare != 0) {
            text.Append(GetLangText(3547));
            if (whiteShare != 100) {
                text.AppendInt(whiteShare);
                text.Append("%");
            }
        }
        if (blackShare != 0) {
            if (whiteShare != 0) text.Append(" ");
            text.Append(GetLangText(3546));
            if (blackShare != 100) {
                text.AppendInt(blackShare);
                text.Append("%");
            }
        }
        AppendYears(text, firstYear, lastYear);
        if (elsewhereCount != 0) {
            String8 other = GetLangText(3057);
            String8 percent;
            percent.AppendInt(elsewhereCount * 100 / matchCount);
            other.ReplaceFirst("^", percent.Text());
            text.Append(" ");
            text.Append(other);
        }
        if (GetIntOption(kOptLibShowTime) != 0) {
            text.Append(" (");
            text.AppendReal(elapsedMs / 1000.0, 2);
            text.Append("s)");
        }
        viewData.m_caption = text;

        const bool goodBad = GetIntOption(kOptLibShowGoodBad) != 0;
        const double k = GetIntOption(kOptLibHighConfidence) != 0 ? 3.0 : 2.5759;
        for (size_t i = 0; i < points.size(); ++i) {
            const int p = points[i];
            const int n = moveCounts[p];
            if (i < 3) aCounts[i] = n;
            int won = 0, lost = 0;
            CountResults(continuations[p], won, lost);
            String8 label;
            // The same threshold as in the ranking, negated: the dash marks the moves that were
            // too rare to be ranked by context.
            label.Append(n < 50 && n <= matchCount / 33 ? "-" : "`");
            // Letters follow the ranking; from the 26th point on all share Z.
            label.AppendChar(char('A' + (i < 25 ? i : 25)));
            if (goodBad && won + lost > 4) {
                // The margin shrinks with the root of the number of results. With 100 results and
                // k = 3 it is 0.15, so against an overall share of 0.50 a move is marked below
                // 0.35 or above 0.65.
                const double margin = k / (2 * std::sqrt(double(won + lost)));
                const double pointShare = double(won) / (won + lost);
                if (pointShare < share - margin) label.Append("?");
                if (pointShare > share + margin) label.Append("!");
            }
            label.Append(": ");
            if (n < 2) {
                // Points with no moves were left out of the ranking, so n is 1 here and the head
                // of the list is the game to show.
                AppendGameLine(label, continuations[p].Head());
            } else {
                label.AppendGameCount(n);
                label.Append(" ");
                label.AppendInt(won + lost > 0 ? won * 100 / (won + lost) : 0);
                label.Append("%");
                AppendYears(label, pointFirst[p], pointLast[p]);
                // Two to five games are listed one by one, 6 to 100 are summed up by player, and
                // larger numbers show just the count, percentage and years.
                if (n < 6) {
                    for (int64_t tagged : continuations[p]) {
                        label.Append("\n");
                        AppendGameLine(label, tagged);
                    }
                } else if (n <= 100) {
                    AppendPlayers(label, continuations[p]);
                }
            }
            viewData.SetLabelAt(p, label);
        }
        if (GetIntOption(kOptLibShowContext) != 0) {
            for (const int16_t* p = order; *p != 0; ++p) {
                // Each share is rounded down before the subtraction. With 40 matches, 30 and 10
                // give 75 - 25 = 50; equal shares leave the point's number untouched.
                const int b = contextCounts[*p][0] * 100 / matchCount;
                const int w = contextCounts[*p][1] * 100 / matchCount;
                if (b - w != 0) viewData.m_numbers[*p] = b - w;
            }
        }
    }
    SetLibraryMoveStatistics(aCounts, blackShare, whiteShare);
}
