// GoDiagram view data and captions: the figure as a printed book shows it, each move
// numbered on its point while the point is free, the others told in the caption line.

#include "core/board/playout_board.h"
#include "core/board/point_text.h"
#include "core/book/go_diagram.h"
#include "core/settings/language.h"
#include "core/settings/text_lookup.h"
#include "core/view/point_flags.h"
#include "core/view/view_data.h"

namespace Book {

namespace {

// Fills the view data of a figure and composes its description. FillViewData replays the moves on
// a board: for the whole figure it numbers moves on free points and hands the others to
// DescribeMove, while with a count it shows the position reached. DescribeMove needs the board as
// it is before the move, and it carries ko retakes and tenuki moves from call to call until they
// are flushed. The finished text is kept together with its languages, so that GetDescription can
// return it without another replay.
constexpr int kTextMoves = 309;          // "Moves ^"
constexpr int kTextTenuki = 401;
constexpr int kTextRetakesKo = 402;
constexpr int kTextKoThreatElsewhere = 403;
constexpr int kTextFillsKo = 404;
constexpr int kTextConnects = 405;
constexpr int kTextCaptures = 406;
constexpr int kTextThrowIn = 407;
constexpr int kTextBlackToPlay = 3067;
constexpr int kTextWhiteToPlay = 3068;
constexpr int kTextAt = 3069;            // " at "
constexpr int kTextMove = 3075;          // "Move ^"
constexpr int kTextBlackToPlayInitial = 4081;
constexpr int kTextWhiteToPlayInitial = 4082;

// The flag of each markup list; CR uses the small grey circle of book figures.
constexpr PointFlags kCircleMark = PointFlag::GhostGray;
constexpr PointFlags kFirstExtraMove = PointFlag::Circle;

void AppendSeparator(String8& caption) {
    if (!caption.IsEmpty()) caption.Append("; ");
}

void AppendText(String8& out, int id, int language) { out.Append(GetLangTextIn(id, language)); }

void OrFlagsAt(ViewData& view, const List& points, PointFlags bits, const PointSet& excluded, int size) {
    for (int64_t value : points) {
        const Point p = Point(value);
        // The board test comes first because the point is used as an index into the flags.
        if (IsOnBoard(p, size) && !excluded.Contains(p)) view.m_flags[p] |= bits;
    }
}

// The on-board orthogonal neighbours of p on the replay board: whether any has the
// colour, and whether any is empty.
void NeighbourColours(const PlayoutBoard& board, Point p, StoneColor color, bool& own, bool& empty) {
    own = empty = false;
    const int size = board.BoardSize();
    for (int step : {kUp, kLeft, kRight, kDown}) {
        // The step is checked before the neighbour is read, so an edge point does not look beyond
        // the board.
        if (!StepStaysOnBoard(p, 1, step, size)) continue;
        const StoneColor c = board.GetColor(p + step);
        own |= c == color;
        empty |= c == kEmpty;
    }
}

bool AnyInAtari(const PlayoutBoard& board, const int16_t* blocks) {
    // Block lists end with a 0, which is not a playable point.
    for (const int16_t* b = blocks; *b != 0; ++b) {
        if (board.IsInAtari(*b)) return true;
    }
    return false;
}

int CountBlocks(const int16_t* blocks) {
    int n = 0;
    while (blocks[n] != 0) ++n;
    return n;
}

}  // namespace

void GoDiagram::FlushKoMoves(int language, String8& caption, List& pendingKo) {
    if (pendingKo.IsEmpty()) return;
    AppendSeparator(caption);
    // A single retake is told with its number in front of the text. Several put the text first and
    // list the numbers behind it, as in ": 9, 12, 15".
    if (pendingKo.Count() == 1) {
        caption.AppendInt(int(pendingKo.Head()));
        caption.Append(": ");
        AppendText(caption, kTextRetakesKo, language);
    } else {
        AppendText(caption, kTextRetakesKo, language);
        caption.Append(": ");
        bool first = true;
        for (int64_t n : pendingKo) {
            if (!first) caption.Append(", ");
            caption.AppendInt(int(n));
            first = false;
        }
    }
    // Emptying the list makes a further flush do nothing, so callers can flush without checking
    // first.
    pendingKo.Clear();
}

// The cases are tried in order and the first that fits ends the call, so their order decides the
// wording. Ko and connection come first, then a reference to something printed on the point, then
// capture and throw-in, and bare coordinates last.
void GoDiagram::DescribeMove(PlayoutBoard& board, const ViewData& view, Point p, StoneColor color, int number, Point ko,
                             const BWSet& shown, int language, String8& caption, List& pendingKo,
                             bool& pendingTenuki) const {
    if (p == kTenuki) {
        // Ko moves and tenuki moves are never pending together: a tenuki flushes the ko list here,
        // and a move on the board closes the tenuki list before it can join the ko list.
        FlushKoMoves(language, caption, pendingKo);
        // With a ko open on the replay board, a move elsewhere is told as a ko threat in its own
        // part, not gathered with plain tenuki moves.
        if (IsOnBoard(board.koPoint, board.BoardSize())) {
            if (pendingTenuki) {
                caption.Append(": ");
                AppendText(caption, kTextTenuki, language);
                pendingTenuki = false;
            }
            AppendSeparator(caption);
            caption.AppendInt(number);
            caption.Append(": ");
            AppendText(caption, kTextKoThreatElsewhere, language);
        } else {
            // Plain tenuki moves told one after another share one text: 20 and 22 become "20, 22",
            // and the wording follows when a different kind of move or the end closes the list.
            if (pendingTenuki) {
                caption.Append(", ");
            } else {
                AppendSeparator(caption);
            }
            caption.AppendInt(number);
            pendingTenuki = true;
        }
        return;
    }
    if (pendingTenuki) {
        caption.Append(": ");
        AppendText(caption, kTextTenuki, language);
        pendingTenuki = false;
    }
    const StoneColor opponent = Opponent(color);
    bool ownNeighbour = false, emptyNeighbour = false;
    NeighbourColours(board, p, color, ownNeighbour, emptyNeighbour);
    const bool empty = board.IsEmpty(p);
    const bool selfAtari = empty && board.IsSelfAtari(p, color);
    // Only opposing stones stand around the ko point, so this retakes the ko. The number is held
    // back so that later retakes can join it, even when numbered threats are played in between.
    if (p == ko && !ownNeighbour && !emptyNeighbour) {
        pendingKo.Append(number);
        return;
    }
    // An own stone beside the empty ko point, and a result that is not in atari, mean that the ko
    // is being filled.
    if (p == ko && ownNeighbour && empty && !selfAtari) {
        FlushKoMoves(language, caption, pendingKo);
        AppendSeparator(caption);
        caption.AppendInt(number);
        caption.Append(": ");
        AppendText(caption, kTextFillsKo, language);
        return;
    }
    // From here on the move gets its own part, so the held ko numbers are written first to keep
    // the caption in playing order.
    FlushKoMoves(language, caption, pendingKo);
    // A point has at most four neighbouring blocks, and the fifth place is for the closing 0.
    int16_t opponentBlocks[5];
    int16_t ownBlocks[5];
    board.GetAdjacentBlocks(p, opponent, opponentBlocks);
    board.GetAdjacentBlocks(p, color, ownBlocks);
    const bool opponentInAtari = AnyInAtari(board, opponentBlocks);
    // At least two own blocks touch the point and one is in atari, while no opposing block can be
    // taken. With a capture available the move is told differently.
    if (empty && !selfAtari && !opponentInAtari && CountBlocks(ownBlocks) >= 2 && AnyInAtari(board, ownBlocks)) {
        AppendSeparator(caption);
        caption.AppendInt(number);
        caption.Append(": ");
        AppendText(caption, kTextConnects, language);
        return;
    }
    // FillViewData adds the figure's own labels after the replay, so a label found here is the
    // number of an earlier move, as in "20 at 8".
    if (!view.Label(p).IsEmpty()) {
        AppendSeparator(caption);
        caption.AppendInt(number);
        AppendText(caption, kTextAt, language);
        caption.Append(view.Label(p));
        return;
    }
    const PointFlags flags = view.Flags(p);
    // A marked point without a number is named by its mark: move 20 on a black stone with a
    // triangle gives "20 at ^Tb". The colour letter comes from the stones the figure shows, not
    // from the replay board.
    if (flags & PointFlag::Shapes) {
        AppendSeparator(caption);
        caption.AppendInt(number);
        AppendText(caption, kTextAt, language);
        caption.AppendChar('^');
        caption.AppendChar((flags & PointFlag::Triangle) ? 'T' : (flags & PointFlag::Diamond) ? 'D'
                                                               : (flags & PointFlag::Square)  ? 'S'
                                                                                               : 'X');
        if (shown[0].Contains(p)) {
            caption.AppendChar('b');
        } else if (shown[1].Contains(p)) {
            caption.AppendChar('w');
        }
        return;
    }
    if (opponentInAtari) {
        AppendSeparator(caption);
        caption.AppendInt(number);
        caption.Append(": ");
        AppendText(caption, kTextCaptures, language);
        return;
    }
    // The move leaves a stone without friendly neighbours in atari. Captures were handled just
    // above, so nothing is taken here.
    if (empty && selfAtari && !ownNeighbour) {
        AppendSeparator(caption);
        caption.AppendInt(number);
        caption.Append(": ");
        AppendText(caption, kTextThrowIn, language);
        return;
    }
    AppendSeparator(caption);
    caption.AppendInt(number);
    AppendText(caption, kTextAt, language);
    AppendPointText(p, caption, board.BoardSize());
}

void GoDiagram::FillViewData(ViewData& view, const LanguageSet& languageSet, int count, const List* extra) {
    const int size = BoardSizeForPlay();
    PlayoutBoard board(size);
    StartBoard(board);
    BWSet shown = setup;
    shown[0] &= PointSet::BoardMask(size);
    shown[1] &= PointSet::BoardMask(size);
    // A point set up for both colours counts as black.
    shown[1] -= shown[0];

    const bool counted = count >= 0;
    PointSet excluded;
    // When stepping through the figure, markup stays off the points its moves and extra moves use.
    // The whole figure excludes nothing.
    if (counted) {
        GetMovePointSet(excluded);
        for (int64_t p : extraMovePoints) {
            if (IsOnBoard(Point(p), size)) excluded.Add(Point(p));
        }
    }
    view.Reset(size);
    OrFlagsAt(view, triangles, PointFlag::Triangle, excluded, size);
    OrFlagsAt(view, crosses, PointFlag::Cross, excluded, size);
    OrFlagsAt(view, squares, PointFlag::Square, excluded, size);
    OrFlagsAt(view, regionMarks, PointFlag::Diamond, excluded, size);
    OrFlagsAt(view, circles, kCircleMark, excluded, size);
    OrFlagsAt(view, blackTerritory, PointFlag::BlackDot, excluded, size);
    OrFlagsAt(view, whiteTerritory, PointFlag::WhiteDot, excluded, size);
    view.m_lines = lines;
    view.m_arrows = arrows;

    PointSet free = PointSet::BoardMask(size) - shown[0] - shown[1];
    String8 captionText;
    const int best = languageSet.BestForUser();

    if (!counted) {
        // Starts with the position's own ko point and later holds the most recent one, also after
        // the board's ko has lapsed. That is how a retake some moves later is still recognised.
        Point ko = koPoint;
        List pendingKo;
        bool pendingTenuki = false;
        // Any override, "none" included, makes the move texts needless, so they are not built.
        const bool describe = captionOverride.IsEmpty();
        int number = firstMoveNumber;
        for (int64_t value : moves) {
            const int move = int(value);
            const Point p = MovePoint(move);
            const StoneColor color = MoveColor(move);
            if (color != kBlack && color != kWhite) {
                // no colour: nothing to show or replay
            } else if (p == kTenuki) {
                if (describe)
                    DescribeMove(board, view, p, color, number, ko, shown, best, captionText, pendingKo, pendingTenuki);
            } else if (IsSpecialPoint(p) || !IsOnBoard(p, size)) {
                // nothing is shown
            } else if (free.Contains(p)) {
                shown[color - 1].Add(p);
                view.SetNumberLabelAt(p, number);
                // A second move on this point then finds it taken and goes to the caption instead.
                // Stones captured in the replay do not free their points either, since the figure
                // keeps them printed.
                free.Remove(p);
            } else if (describe) {
                DescribeMove(board, view, p, color, number, ko, shown, best, captionText, pendingKo, pendingTenuki);
            }
            // Played only after the move was described, because atari, ko and neighbours are
            // judged on the board before it.
            Replay(board, move);
            if (IsOnBoard(board.koPoint, size)) ko = board.koPoint;
            // Moves that are not shown also use up a number, which keeps the numbers in step with
            // the range that AppendMoveRange works out from the move count.
            ++number;
        }
        FlushKoMoves(best, captionText, pendingKo);
        // A tenuki list still open at the end has its numbers in the caption but not yet the
        // wording.
        if (pendingTenuki) {
            captionText.Append(": ");
            AppendText(captionText, kTextTenuki, best);
        }
    } else {
        // A count beyond the last move shows the final position.
        const int replayed = std::min(count, moves.Count());
        int index = 0;
        for (int64_t move : moves) {
            if (index++ >= replayed) break;
            Replay(board, int(move));
        }
        if (extra != nullptr) {
            for (int64_t move : *extra) Replay(board, int(move));
        }
        // Here the real board is shown, captures removed, unlike the whole figure, which keeps
        // each printed stone.
        shown = board.stones;
        if (extra != nullptr && !extra->IsEmpty()) {
            const Point p = MovePoint(int(extra->Head()));
            if (IsOnBoard(p, size)) view.m_flags[p] |= kFirstExtraMove;
        } else if (replayed >= 1) {
            const Point p = MovePoint(int(moves.GetAt(replayed - 1)));
            // With a first number of 20 and 5 moves replayed, the last one is labelled 24.
            if (IsOnBoard(p, size)) view.SetNumberLabelAt(p, firstMoveNumber + replayed - 1);
        }
    }

    const StoneColor sideToPlay = board.toPlay;
    for (Point p = 1; p <= LastPoint(size); ++p) {
        if (!IsOnBoard(p, size)) continue;
        if (shown[0].Contains(p)) {
            view.m_flags[p] |= PointFlag::Black | PointFlag::Visible;
        } else if (shown[1].Contains(p)) {
            view.m_flags[p] |= PointFlag::White | PointFlag::Visible;
        } else {
            view.m_flags[p] |= PointFlag::Empty | PointFlag::Visible;
            // Tested for the side to play on the board after the replay, so the mark changes with
            // the step being shown.
            if (!board.IsLegal(PlayoutMove(p, sideToPlay))) view.m_flags[p] |= PointFlag::Illegal;
        }
    }
    view.SetLabelsFromList(labels, &excluded, counted && !HasAnswers());

    // The caption of each language, the neutral one first.
    LanguageSet walk = languageSet;
    walk.Add(kLanguageNeutral);
    // The side that moves after all the figure's moves, also when just some of them were replayed.
    const StoneColor colourAfter = StoneColor(ToPlayAfter(moves.Count() + 1, nullptr));
    String8 text;
    description.Clear();
    for (LanguageId language : kPreferredLanguages) {
        if (!walk.Contains(language)) continue;
        String8 t(caption.Get(language));
        t.TrimRight();
        // The range and the side to play join one language's caption only. They can make a text on
        // their own, so they are added before the test for an empty one.
        if (language == best) {
            AppendMoveRange(t, best, true);
            AppendToPlay(t, best);
        }
        if (t.IsEmpty()) continue;
        // Neutral text has no language of its own, so its placeholders are filled in the user's
        // best one.
        t.ExpandPlaceholders(language == kLanguageNeutral ? best : language, colourAfter);
        if (!description.IsEmpty()) description.AppendChar('\n');
        description.Append(t);
    }
    if (!captionOverride.EqualsText("none")) {
        // An override other than "none" takes the place of the generated move texts, while the
        // language captions above it stay.
        if (!captionOverride.IsEmpty()) captionText = captionOverride;
        if (!captionText.IsEmpty()) {
            if (!description.IsEmpty()) description.AppendChar('\n');
            description.Append(captionText);
        }
    }
    view.m_caption = description;
    // A replay step's text has no move captions: it is not the figure's description.
    descriptionValid = !counted;
    // Remembered so that GetDescription can tell when it is asked for other languages and has to
    // rebuild.
    descriptionLanguages = languageSet;
    view.m_viewRect = viewRect;
}

void GoDiagram::GetNumberedPoints(PointSet& out) const {
    // The rule of the whole diagram's numbers, without the replay.
    const int size = BoardSizeForPlay();
    PointSet free = PointSet::BoardMask(size) - setup[0] - setup[1];
    out.Clear();
    for (int64_t value : moves) {
        const Point p = MovePoint(int(value));
        const StoneColor color = MoveColor(int(value));
        // Has to match the numbering condition in FillViewData; a change to one needs the same
        // change in the other.
        if ((color != kBlack && color != kWhite) || !IsOnBoard(p, size) || !free.Contains(p)) continue;
        out.Add(p);
        free.Remove(p);
    }
}

const String8& GoDiagram::GetDescription(const LanguageSet& languageSet) {
    // The view is thrown away, since the call is made for the description it leaves behind. New
    // moves or captions do not trigger a rebuild by themselves: that takes a cleared valid flag or
    // another language set.
    if (!descriptionValid || !(languageSet == descriptionLanguages)) {
        ViewData view(BoardSizeForPlay());
        FillViewData(view, languageSet, -1, nullptr);
    }
    return description;
}

bool GoDiagram::AppendMoveRange(String8& text, int language, bool parenthesised) const {
    if (!showMoveRange || moves.IsEmpty()) return false;
    const int first = firstMoveNumber;
    // A first number of 20 with 5 moves ends at 24. A caption in front gives "(20-24)" after it,
    // an empty text becomes "Moves 20-24", and a single move shows just 20.
    const int last = first + moves.Count() - 1;
    if (!text.IsEmpty()) {
        text.AppendChar(' ');
        if (parenthesised) text.AppendChar('(');
        text.AppendInt(first);
        if (last != first) {
            text.AppendChar('-');
            text.AppendInt(last);
        }
        if (parenthesised) text.AppendChar(')');
    } else if (last == first) {
        text = GetLangTextIn(kTextMove, language);
        text.ReplaceCharWithInt('^', first);
    } else {
        String8 range;
        range.AppendInt(first);
        range.AppendChar('-');
        range.AppendInt(last);
        text = GetLangTextIn(kTextMoves, language);
        text.ReplaceCharWithText('^', range);
    }
    return true;
}

void GoDiagram::AppendToPlay(String8& text, int language) const {
    if (!showToPlay) return;
    // Asks for the side of the move after the last one, so the text speaks of the position the
    // figure ends in.
    const int color = ToPlayAfter(moves.Count() + 1, nullptr);
    if (!text.IsEmpty()) text.Append(" - ");
    AppendText(text, color == kWhite ? kTextWhiteToPlay : kTextBlackToPlay, language);
}

void GoDiagram::SetInitialDescription(const LanguageSet& languageSet) {
    const int best = languageSet.BestForUser();
    // Takes the first caption held, whatever its language, and replays nothing, so it is cheap but
    // has no move texts. The valid flag is left alone.
    String8 t(caption.GetFirst());
    AppendMoveRange(t, best, true);
    if (showToPlay) {
        const int color = ToPlayAfter(moves.Count() + 1, nullptr);
        if (!t.IsEmpty()) t.Append(" - ");
        AppendText(t, color == kWhite ? kTextWhiteToPlayInitial : kTextBlackToPlayInitial, best);
    }
    description = t;
}

void GoDiagram::AppendRangeForLanguages(String8& text, const LanguageSet& languageSet) {
    bool anyCaption = false;
    const LanguageSet held = caption.GetLanguages();
    for (LanguageId language = 0; language < 32; ++language) {
        if (held.Contains(language) && !caption.Get(language).IsEmpty()) anyCaption = true;
    }
    for (LanguageId language : kPreferredLanguages) {
        if (!languageSet.Contains(language)) continue;
        AppendMoveRange(text, language, true);
        AppendToPlay(text, language);
        // Without any caption the range and the side to play are given in one language, the first
        // preferred one in the set. With a caption each preferred language in the set adds its
        // own.
        if (!anyCaption) break;
    }
    description = text;
}

}  // namespace Book
