/*
 * Reads a leading number, skips one blank and lets the next letter choose the class, so "6p" gives
 * 8 and "3 k" gives -3.
 */
#include "core/tree/player_rank_class.h"

namespace {

int ProfessionalClass(int rank) {
    if (rank >= 8) return 9;
    if (rank >= 5) return 8;
    return 7;
}

}  // namespace

int RankClassOfText(const String8& rank, bool amateurUnlessMarked) {
    int unranked = amateurUnlessMarked ? 7 : 0;
    int pos = 0;
    int n = 0;
    if (rank.IsEmpty() || !rank.ReadInt(pos, n)) return unranked;
    if (pos < rank.Length() && IsBlankChar(rank[pos])) ++pos;
    switch (rank[pos]) {
        case 'k':
            return -n;
        case 'd': {
            // With amateurUnlessMarked set, a plain "3d" counts as professional and gives 7; with
            // it clear, 3.
            bool amateur = amateurUnlessMarked ? rank.ContainsNoCase("ama") : !rank.ContainsNoCase("pro");
            return amateur ? n : ProfessionalClass(n);
        }
        case 'p':
            return ProfessionalClass(n);
        default:
            return unranked;
    }
}
