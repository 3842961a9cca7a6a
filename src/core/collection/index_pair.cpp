/*
 * Builds, checks and loads a pair of files: an index with the headers of many games and a
 * move-list file holding their moves as bits. The first line of the index, an IndexPairNotice,
 * ties the two together with a pair id, sizes, counts and checksums, and each root's FO gives the
 * offset of its list in the other file. ReadIndexPair tests a pair and names the trouble, and
 * BuildIndexPair makes one from a record file. LoadIndexPair joins them: it reads, rebuilds from
 * the source where one is found, and otherwise posts an alert.
 */
#include "core/collection/index_pair.h"

#include <xxhash.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/base/progress_dialog.h"
#include "core/base/record_stream.h"
#include "core/collection/file_group.h"
#include "core/collection/game_index.h"
#include "core/collection/move_list.h"
#include "core/record/record_reader.h"
#include "core/settings/alert_queue.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTag[] = "Data007 ";
constexpr int kTagLength = 8;
constexpr char kIndexMark[] = "kovaldi-index";
constexpr char kMovesMark[] = "kovaldi-moves";
constexpr int kLongestLine = 8192;
// A root keeps FO in 28 bits with a sign.
constexpr int64_t kMostOffset = (int64_t(1) << 27) - 1;

constexpr int kAlertUnusableIndex = 4950;
constexpr int kTextUnknownForm = 4951;
constexpr int kTextMovesMissing = 4952;
constexpr int kTextFilesDisagree = 4953;
constexpr int kTextDamaged = 4954;
constexpr int kTextNotRebuilt = 4955;
constexpr int kTextReadFromSource = 4956;

bool FirstLine(const String8& path, String8& out) {
    out.Clear();
    std::FILE* file = FileStream::OpenRegularFile(path.Text());
    if (file == nullptr) return false;
    // Stops at the line feed, at the end of the file or at 8192 characters, so a longer line comes
    // back cut. An empty file still gives true with an empty line; callers test the length or the
    // content.
    for (int c = std::fgetc(file); c != EOF && c != '\n' && out.Length() < kLongestLine; c = std::fgetc(file))
        out.AppendChar(char(c));
    std::fclose(file);
    return true;
}

// The outputs are set only on success. The time is a raw tick count of the file system clock, used
// here for equality and for the pair id, not as a date.
bool SizeAndTime(const String8& path, int64_t& size, int64_t& time) {
    std::error_code ec;
    fs::path p(path.Text());
    if (!fs::is_regular_file(p, ec)) return false;
    auto bytes = fs::file_size(p, ec);
    if (ec) return false;
    auto when = fs::last_write_time(p, ec);
    if (ec) return false;
    size = int64_t(bytes);
    time = int64_t(when.time_since_epoch().count());
    return true;
}

void AppendHex(String8& out, uint64_t value) {
    static const char kDigits[] = "0123456789abcdef";
    // Sixteen digits with leading zeros, highest first: 255 becomes fourteen zeros and "ff".
    // ReadHex accepts exactly this form.
    for (int shift = 60; shift >= 0; shift -= 4) out.AppendChar(kDigits[(value >> shift) & 15]);
}

bool ReadHex(const String8& text, uint64_t& value) {
    // A lost or added digit is refused by the length, and capitals are refused below. On false the
    // value may already have been changed.
    if (text.Length() != 16) return false;
    value = 0;
    for (int i = 0; i < 16; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value << 4 | uint64_t(digit);
    }
    return true;
}

bool ReadCount(const String8& text, int64_t& value) {
    if (text.IsEmpty()) return false;
    // strtoll would also take leading blanks and a plus sign; this loop lets only an optional
    // minus and digits through.
    for (int i = text[0] == '-' ? 1 : 0; i < text.Length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise be taken for one of its own.
    errno = 0;
    char* end = nullptr;
    long long read = std::strtoll(text.Text(), &end, 10);
    // A lone "-" passes the digit loop but converts nothing, so end stays at the start and the
    // text is refused here.
    if (errno != 0 || end != text.Text() + text.Length()) return false;
    value = int64_t(read);
    return true;
}

struct SumStateFree {
    void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};
using SumState = std::unique_ptr<XXH3_state_t, SumStateFree>;

SumState NewSumState() {
    // The state may be null when memory runs out; both users test it before going on.
    SumState state(XXH3_createState());
    if (state) XXH3_64bits_reset(state.get());
    return state;
}

// The checksum of a file's bytes after its first line; false when it cannot be read or
// has no line feed.
bool SumAfterFirstLine(const String8& path, uint64_t& sum) {
    std::FILE* file = FileStream::OpenRegularFile(path.Text());
    if (file == nullptr) return false;
    SumState state = NewSumState();
    // The file is read in blocks of 256 KB, so its size does not affect the memory needed.
    std::vector<char> block(size_t(1) << 18);
    bool inFirstLine = true;
    size_t n = 0;
    while (state && (n = std::fread(block.data(), 1, block.size(), file)) > 0) {
        size_t start = 0;
        if (inFirstLine) {
            const void* end = std::memchr(block.data(), '\n', n);
            // The first line may be longer than a block; whole blocks are passed over until its
            // line feed turns up.
            if (end == nullptr) continue;
            // The line feed itself belongs to the first line. When it is the last byte of the
            // block, start equals n and nothing is added.
            start = size_t(static_cast<const char*>(end) - block.data()) + 1;
            inFirstLine = false;
        }
        XXH3_64bits_update(state.get(), block.data() + start, n - start);
    }
    // fread returns 0 both at the end and on an error, so the error flag decides whether the sum
    // covers the whole file.
    bool ok = state && !inFirstLine && !std::ferror(file);
    std::fclose(file);
    if (ok) sum = XXH3_64bits_digest(state.get());
    return ok;
}

// The number of values in the index's string tables (PW and WR share PB's and BR's).
int64_t StringValueCount(GameIndexTables& tables) {
    bool counted[GameIndexTables::kTableCount] = {};
    int64_t values = 0;
    for (int id : GameIndexTables::kIndexedIds) {
        int number = GameIndexTables::TableNumber(id);
        // The indexed ids include both colours, which lead to the same table; counting it twice
        // would give a wrong total.
        if (counted[number]) continue;
        counted[number] = true;
        int count = tables.Table(id).Count();
        // Entry 0 is the empty text and no value, so a table with 5 entries adds 4.
        if (count > 1) values += count - 1;
    }
    return values;
}

// The same source (name, size and time) always gives the same pair id.
uint64_t PairIdOf(const IndexPairNotice& notice) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint64_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (int i = 0; i < notice.sourceName.Length(); ++i) mix(uint8_t(notice.sourceName[i]));
    // The numbers enter byte by byte, lowest first, so the id does not depend on the machine's
    // byte order. A size of 260 enters as 4, 1 and six zeros.
    for (int64_t v : {notice.sourceSize, notice.sourceTime})
        for (int b = 0; b < 8; ++b) mix(uint64_t(v) >> (8 * b) & 0xFF);
    return hash;
}

// The folder without its closing slash: "a/b/c.sgf" gives "a/b". A name without a slash gives an
// empty text.
String8 FolderOf(const String8& path) {
    int slash = path.FindLastChar('/');
    String8 folder;
    if (slash >= 0) folder.AssignChars(path.Text(), slash);
    return folder;
}

void DeleteGames(ListOf<Node>& games) {
    for (Node* root : games) root->DeleteGameTree();
    games.Clear();
}

// The list of the last game must end inside the move-list file.
bool LastListFits(const String8& movesPath, int offset, int64_t movesBytes) {
    RecordStream stream(movesPath, FileStream::kModeRead, false);
    if (!stream.IsOpen()) return false;
    stream.Seek(offset);
    // A list starts with its length in bits, high byte first, as BuildIndexPair counts it into the
    // checksum. The bytes 1 and 44 mean 300 bits, which take 38 bytes, so a list at offset 1000
    // ends at 1040.
    int high = stream.GetChar();
    int low = high < 0 ? -1 : stream.GetChar();
    // GetChar gives a negative number at the end of the file; an offset at or past the end fails
    // here.
    if (low < 0) return false;
    int bits = high * 256 + low;
    return bits <= MoveListBits::kBitCapacity && offset + 2 + (bits + 7) / 8 <= movesBytes;
}

int CauseTextId(IndexPairTrouble trouble) {
    switch (trouble) {
        case IndexPairTrouble::kMovesMissing: return kTextMovesMissing;
        case IndexPairTrouble::kFilesDisagree: return kTextFilesDisagree;
        case IndexPairTrouble::kDamaged:
        // A changed source shares the text for damage. It reaches the alert only when the pair
        // could not be brought up to date.
        case IndexPairTrouble::kSourceChanged: return kTextDamaged;
        default: return kTextUnknownForm;
    }
}

// The games of a stale pair's source, read as any record file is.
bool ReadSourceGames(const String8& sourcePath, ListOf<Node>& games, ProgressDialog* progress) {
    // Games left from an earlier attempt are deleted first, so the list ends up with the source's
    // games alone.
    DeleteGames(games);
    RecordStream stream(sourcePath, FileStream::kModeRead, true);
    if (!stream.IsOpen()) return false;
    ReadGames(stream, games, nullptr, true, progress);
    stream.Close();
    return !games.IsEmpty();
}

// The record file named as the pair beside it ("x.index.kvd" -> "x.sgf", else another
// record ending): the source of a pair whose notice cannot tell it.
bool SourceBesideIndex(const String8& indexPath, String8& out) {
    String8 name;
    indexPath.GetLastPathComponent(name);
    const int cut = name.Find(".index.");
    // The name needs at least one character before ".index."; without a stem there is nothing to
    // look for.
    if (cut <= 0) return false;
    String8 stem;
    stem.AssignChars(name.Text(), cut);
    const String8 folder = FolderOf(indexPath);
    auto inFolder = [&folder](const String8& file) {
        String8 path = folder;
        // With an empty folder the name stays relative; a slash in front would point to the root
        // directory.
        if (!path.IsEmpty()) path.AppendChar('/');
        path.Append(file);
        return path;
    };
    int64_t size = 0, time = 0;
    String8 sgf = stem;
    sgf.Append(".sgf");
    // The ".sgf" file wins over other endings, and the folder is searched only when there is none.
    if (SizeAndTime(inFolder(sgf), size, time)) {
        out = inFolder(sgf);
        return true;
    }
    std::error_code ec;
    String8 best;
    for (fs::directory_iterator it(folder.IsEmpty() ? fs::path(".") : fs::path(folder.Text()), ec), end;
         !ec && it != end; it.increment(ec)) {
        String8 file(it->path().filename().string().c_str());
        // The dot right after the stem has to be the last one. For the stem "games",
        // "games.index.kvd" fails because it has a later dot, and "games2.sgf" because no dot
        // follows the stem.
        if (!file.StartsWith(stem.Text(), true) || file.Length() <= stem.Length() + 1 || file[stem.Length()] != '.' ||
            file.FindLastChar('.') != stem.Length() || !IsGameFileName(file))
            continue;
        // The directory is listed in no fixed order; taking the smallest name in byte order makes
        // the choice repeatable.
        if ((best.IsEmpty() || std::strcmp(file.Text(), best.Text()) < 0) && SizeAndTime(inFolder(file), size, time))
            best = file;
    }
    if (best.IsEmpty()) return false;
    out = inFolder(best);
    return true;
}

void PostUnusable(const String8& indexPath, int causeId, const String8& detail) {
    String8 text = indexPath;
    text.Append("\n");
    text.Append(GetLangText(causeId));
    if (!detail.IsEmpty()) {
        text.Append(" ");
        text.Append(detail);
    }
    PostAlertWithText(kAlertUnusableIndex, text, kAlertError, true);
}

}  // namespace

void IndexPairNotice::Format(String8& out) const {
    out.AssignText(kIndexMark);
    out.Append(" pair=");
    AppendHex(out, pairId);
    out.Append(" games=");
    out.AppendInt(games);
    out.Append(" moves=");
    out.AppendLong(movesBytes);
    if (hasSums) {
        out.Append(" strings=");
        out.AppendLong(strings);
        out.Append(" index-sum=");
        AppendHex(out, indexSum);
        out.Append(" moves-sum=");
        AppendHex(out, movesSum);
    }
    // The source comes last because its name may hold blanks: Parse takes everything after
    // "source=" as the name.
    if (hasSource) {
        out.Append(" source-size=");
        out.AppendLong(sourceSize);
        out.Append(" source-time=");
        out.AppendLong(sourceTime);
        out.Append(" source=");
        out.Append(sourceName);
    }
}

bool IndexPairNotice::Parse(const String8& text) {
    *this = IndexPairNotice();
    int pos = 0;
    String8 word;
    // The mark has to be the first word; any other text is no notice of this kind.
    if (!text.ReadNonBlank(pos, word) || !word.EqualsText(kIndexMark)) return false;
    bool sawPair = false, sawGames = false, sawMoves = false, sawSize = false, sawTime = false;
    int sums = 0;  // of strings, index-sum and moves-sum
    while (pos < text.Length()) {
        text.SkipBlanks(pos);
        // Tested before a word is read, since reading by words would cut a name at its first
        // blank. Nothing can follow the source, so the loop ends here.
        if (text.SkipText(pos, "source=")) {
            text.ReadRest(pos, sourceName);
            hasSource = !sourceName.IsEmpty();
            break;
        }
        if (!text.ReadNonBlank(pos, word)) break;
        String8 key;
        // Splits "games=12" into the key "games" and the word "12"; a word without "=" makes the
        // whole notice invalid.
        if (!word.CutAtChar('=', &key)) return false;
        int64_t value = 0;
        if (key.EqualsText("pair")) {
            sawPair = ReadHex(word, pairId);
        } else if (key.EqualsText("games")) {
            // A refused or missing count leaves its flag false, and the return at the end then
            // refuses the notice. The upper limit keeps the value within an int.
            sawGames = ReadCount(word, value) && value >= 0 && value <= 0x7FFFFFFF;
            games = int(value);
        } else if (key.EqualsText("moves")) {
            sawMoves = ReadCount(word, movesBytes) && movesBytes >= 0;
        } else if (key.EqualsText("strings")) {
            // Refused at once: if bad values were only passed over, three of them would leave sums
            // at 0 and the line would pass as one without checksums.
            if (!ReadCount(word, strings) || strings < 0) return false;
            ++sums;
        } else if (key.EqualsText("index-sum")) {
            if (!ReadHex(word, indexSum)) return false;
            ++sums;
        } else if (key.EqualsText("moves-sum")) {
            if (!ReadHex(word, movesSum)) return false;
            ++sums;
        } else if (key.EqualsText("source-size")) {
            sawSize = ReadCount(word, sourceSize);
        } else if (key.EqualsText("source-time")) {
            sawTime = ReadCount(word, sourceTime);
        } else {
            return false;  // no key of ours: a damaged line
        }
    }
    // A source needs both its size and its time, and neither may appear without a source, because
    // PairIdOf needs all three.
    if (hasSource != (sawSize && sawTime)) return false;
    // All three or none (a pair written before the checksums).
    if (sums != 0 && sums != 3) return false;
    hasSums = sums == 3;
    return sawPair && sawGames && sawMoves;
}

// "a/x.index.kvd" gives "a/x.moves.kvd". A path without ".index." comes back unchanged, and
// callers compare the two paths to notice this.
void MovesPathOf(const String8& indexPath, String8& out) {
    out = indexPath;
    out.ReplaceAll(".index.", ".moves.");
}

// The line has no line feed: FirstLine returns it without one, so the two can be compared
// directly, and BuildIndexPair adds it when writing. The length is 43 characters.
void MovesHeaderLine(uint64_t pairId, String8& out) {
    out.AssignText(kTag);
    out.Append(kMovesMark);
    out.Append(" pair=");
    AppendHex(out, pairId);
}

bool SourcePathOf(const String8& indexPath, const IndexPairNotice& notice, String8& out) {
    out.Clear();
    if (!notice.hasSource) return false;
    // A name with a slash is used as a path of its own; a plain name means a file in the index's
    // folder.
    if (notice.sourceName.FindChar('/') >= 0) {
        out = notice.sourceName;
    } else {
        out = FolderOf(indexPath);
        out.AppendChar('/');
        out.Append(notice.sourceName);
    }
    return true;
}

// The tests run from first lines and sizes to checksums and only then to the games, so most faults
// are found before much is read. On trouble the list is empty, and noticeOut is filled whenever a
// notice could be parsed.
IndexPairTrouble ReadIndexPair(const String8& indexPath, ListOf<Node>& games, IndexPairNotice* noticeOut) {
    games.Clear();
    IndexPairNotice notice;
    String8 line;
    if (!FirstLine(indexPath, line)) return IndexPairTrouble::kNoIndex;
    if (line.Length() < kTagLength) return IndexPairTrouble::kUnknownForm;
    String8 rest;
    rest.AssignChars(line.Text() + kTagLength, line.Length() - kTagLength);
    // The tag is not tested yet, so that a notice behind a wrong tag can still be handed out
    // before the return further down.
    bool ours = notice.Parse(rest);
    // A notice of ours under another tag still names the source to make the pair from.
    if (ours && noticeOut) *noticeOut = notice;
    String8 movesPath;
    MovesPathOf(indexPath, movesPath);
    if (!ours && line.StartsWith(kTag, true) && movesPath != indexPath) {
        // The two files exchanged: the move-list file holds the index and its notice,
        // which names the source to make the pair from again.
        IndexPairNotice swapped;
        String8 movesLine;
        if (FirstLine(movesPath, movesLine) && movesLine.Length() >= kTagLength && movesLine.StartsWith(kTag, true)) {
            String8 movesRest;
            movesRest.AssignChars(movesLine.Text() + kTagLength, movesLine.Length() - kTagLength);
            if (swapped.Parse(movesRest)) {
                if (noticeOut) *noticeOut = swapped;
                return IndexPairTrouble::kFilesDisagree;
            }
        }
    }
    if (!ours || !line.StartsWith(kTag, true)) return IndexPairTrouble::kUnknownForm;

    int64_t movesSize = 0, movesTime = 0;
    // Equal paths mean that the index name has no ".index." part, so there is no name for a second
    // file.
    if (movesPath == indexPath || !SizeAndTime(movesPath, movesSize, movesTime)) return IndexPairTrouble::kMovesMissing;
    String8 expected;
    MovesHeaderLine(notice.pairId, expected);
    // The header carries the pair id, so a move-list file made from another source is caught here,
    // even when its size fits.
    if (!FirstLine(movesPath, line) || line != expected) return IndexPairTrouble::kFilesDisagree;
    if (movesSize != notice.movesBytes) return IndexPairTrouble::kDamaged;

    // The pair id was made from the source's name, size and time: a changed byte there
    // shows as another id.
    if (notice.hasSource && PairIdOf(notice) != notice.pairId) return IndexPairTrouble::kDamaged;
    String8 sourcePath;
    int64_t size = 0, time = 0;
    // A source that is gone or cannot be examined is no trouble: the pair is read without it. Only
    // a source that is there and differs makes the pair stale.
    if (SourcePathOf(indexPath, notice, sourcePath) && SizeAndTime(sourcePath, size, time) &&
        (size != notice.sourceSize || time != notice.sourceTime))
        return IndexPairTrouble::kSourceChanged;
    if (notice.hasSums) {
        uint64_t sum = 0;
        // Each checksum leaves out the first line. In the index that line holds the sums
        // themselves and could not be part of them.
        if (!SumAfterFirstLine(indexPath, sum) || sum != notice.indexSum) return IndexPairTrouble::kDamaged;
        if (!SumAfterFirstLine(movesPath, sum) || sum != notice.movesSum) return IndexPairTrouble::kDamaged;
    }

    RecordStream stream(indexPath, FileStream::kModeRead, false);
    if (!stream.IsOpen()) return IndexPairTrouble::kNoIndex;
    GameIndexTables tables;
    ReadGameIndex(tables, stream, games);
    stream.Close();
    // The file has to be read without damage and yield the announced number of games and, where
    // sums are given, of string values.
    bool intact = tables.damage == IndexDamage::kNone && games.Count() == notice.games &&
                  (!notice.hasSums || StringValueCount(tables) == notice.strings);
    if (intact && !games.IsEmpty()) {
        // The header line is 43 characters and a line feed, so the first list starts at 44 or
        // later. Only the first and last roots are tested against the move-list file here.
        int first = games.Head()->GetInt(kIdFO);
        int last = games.Tail()->GetInt(kIdFO);
        intact = first > expected.Length() && LastListFits(movesPath, last, notice.movesBytes);
    }
    if (!intact) {
        // No partial result leaves this function: games read from a damaged index are deleted.
        DeleteGames(games);
        return IndexPairTrouble::kDamaged;
    }
    return IndexPairTrouble::kNone;
}

bool LoadIndexPair(const String8& indexPath, ListOf<Node>& games, ProgressDialog* progress) {
    IndexPairNotice notice;
    IndexPairTrouble trouble = ReadIndexPair(indexPath, games, &notice);
    // Without an index there is nothing to repair, and the caller gets false without an alert.
    if (trouble == IndexPairTrouble::kNoIndex) return false;
    String8 sourcePath;
    int64_t size = 0, time = 0;
    bool sourceThere = SourcePathOf(indexPath, notice, sourcePath) && SizeAndTime(sourcePath, size, time);
    if (trouble == IndexPairTrouble::kNone) {
        // A pair with checksums is accepted as read, and one without them also stays when its
        // source is gone.
        if (notice.hasSums || !sourceThere) return true;
        // A pair written before the checksums is made again once; when that fails, the
        // games it gave stay.
        ListOf<Node> fresh;
        if (BuildIndexPair(sourcePath, indexPath, progress) &&
            ReadIndexPair(indexPath, fresh) == IndexPairTrouble::kNone) {
            DeleteGames(games);
            // The old trees are deleted before the list is replaced, since the assignment would
            // drop the last references to them held here.
            games = std::move(fresh);
        }
        return true;
    }
    // No notice, or one whose pair id does not match its source's name, size and time
    // (the damage may lie in the name): the notice cannot be trusted, and only the record
    // file under the pair's own name is the source. A record the damaged name happens to
    // name is never read.
    if (!(notice.hasSource && PairIdOf(notice) == notice.pairId)) sourceThere = SourceBesideIndex(indexPath, sourcePath);
    if (sourceThere) {
        String8 problem;
        if (!BuildIndexPair(sourcePath, indexPath, progress, &problem)) {
            // The alert names the source (not the file that could not be written), and
            // the source's own games are shown.
            String8 detail = sourcePath;
            // A parenthesis is how DescribeGame starts, so the detail then tells which game
            // stopped the build, such as "(12)".
            if (problem.StartsWith("(", true)) {
                detail.Append(" ");
                detail.Append(problem);
            }
            // The result decides what the caller gets: an alert is posted either way, but true is
            // returned when the source gave at least one game.
            bool read = ReadSourceGames(sourcePath, games, progress);
            if (read) {
                detail.Append("\n");
                detail.Append(GetLangText(kTextReadFromSource));
            }
            PostUnusable(indexPath, kTextNotRebuilt, detail);
            return read;
        }
        // The new pair goes through all the tests again instead of being taken as good. If it
        // fails, the new trouble replaces the old one and is the cause shown below.
        trouble = ReadIndexPair(indexPath, games, &notice);
        if (trouble == IndexPairTrouble::kNone) return true;
    }
    PostUnusable(indexPath, CauseTextId(trouble), String8());
    return false;
}

namespace {

// A record file that starts with a UTF-16 byte-order mark; the reader converts such a
// file whole before reading it.
bool StartsWithUTF16Mark(const String8& path) {
    // In a file of fewer than two bytes fgetc gives EOF, which matches neither mark.
    std::FILE* file = FileStream::OpenRegularFile(path.Text());
    if (file == nullptr) return false;
    int first = std::fgetc(file);
    int second = std::fgetc(file);
    std::fclose(file);
    return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

// The position counts from 1. With id 0 only the position is shown, as "(12)"; otherwise a colon
// and the property's code follow it.
void DescribeGame(String8& out, int position, int id) {
    out.AssignText("(");
    out.AppendInt(position);
    if (id != 0) {
        out.Append(": ");
        AppendCodeText(RegisteredCode(id), out);
    }
    out.Append(")");
}

}  // namespace

// Writes the move lists while reading the source, then collects the strings and writes the index.
// On false, problem holds a path or a described game, or stays empty, as after a cancel.
bool BuildIndexPair(const String8& sourcePath, const String8& indexPath, ProgressDialog* progress, String8* problem,
                    bool nameSource) {
    String8 ignored;
    String8& why = problem ? *problem : ignored;
    why.Clear();
    IndexPairNotice notice;
    notice.hasSource = true;
    if (!SizeAndTime(sourcePath, notice.sourceSize, notice.sourceTime)) {
        why.AssignText(sourcePath.Text());
        return false;
    }
    // Beside the index only the plain name is stored, so pair and source can be moved together:
    // SourcePathOf still finds the file, and the pair id, made from that name, still fits.
    if (FolderOf(sourcePath) == FolderOf(indexPath)) {
        sourcePath.GetLastPathComponent(notice.sourceName);
    } else {
        notice.sourceName = sourcePath;
    }
    // The id is made from name, size and time, so all three have to be set before this line.
    notice.pairId = PairIdOf(notice);
    // The id still comes from the source, so that the same source gives the same pair.
    notice.hasSource = nameSource;

    String8 movesPath;
    MovesPathOf(indexPath, movesPath);
    // Both files would have the same path, and one would overwrite the other.
    if (movesPath == indexPath) return false;
    RecordStream moves(movesPath, FileStream::kModeWrite, false);
    if (!moves.IsOpen() || moves.writeFailed) {
        why = movesPath;
        return false;
    }
    String8 header;
    MovesHeaderLine(notice.pairId, header);
    header.AppendChar('\n');
    moves.PutText(header.Text());
    // Offsets count from the start of the file, so the first list lies behind the header line and
    // its line feed, at 44.
    int64_t offset = header.Length();
    // The move list's checksum grows with the lists as they are written.
    SumState movesSum = NewSumState();
    if (!movesSum) return false;

    GameIndexTables tables;
    bool ok = true;
    {
        // Game by game, so that only the headers of a large source stay in memory.
        RecordStream source(sourcePath, FileStream::kModeRead, true);
        if (!source.IsOpen()) {
            why = sourcePath;
            moves.CloseHandle();
            return false;
        }
        ListOf<Node> pending;
        String8 scratch;
        MoveListBits bits;
        int position = 0;
        bool more = true;
        // Such a source is read in one go into pending; more is then false, so the loop below only
        // empties the list.
        if (StartsWithUTF16Mark(sourcePath)) {
            ReadGames(source, pending, nullptr, true, nullptr);
            more = false;
        }
        while (ok) {
            if (pending.IsEmpty()) {
                if (!more) break;
                more = ReadNextGame(source, pending, nullptr, scratch);
                // A call may bring no game. If more is still true the next round reads on,
                // otherwise it ends the loop.
                if (pending.IsEmpty()) continue;
            }
            Node* root = pending.PopFront();
            // Counted before the size test, so the position refers to the source, including games
            // that are left out.
            ++position;
            // Only 19 x 19 games enter the pair; others are deleted and do not count in
            // notice.games.
            if (root->GetInt(kIdSZ) != 19) {
                root->DeleteGameTree();
                continue;
            }
            // The moves have to be encoded while the sons exist. The limit of 134217727 applies to
            // the start of a list, which is what FO stores.
            if (!EncodeMoveList(bits, root) || offset > kMostOffset) {
                DescribeGame(why, position, 0);
                root->DeleteGameTree();
                ok = false;
                break;
            }
            // The moves are in bits now, so the tree below the root can go; the root's own
            // properties are still needed for the strings and the record.
            root->DeleteAllSons();
            root->SetInt(kIdFO, int(offset));
            bits.Write(moves);
            // The checksum has to cover the same bytes as the file: the bit count in two bytes,
            // high byte first, then the bits rounded up to whole bytes. For 300 bits that is 1, 44
            // and 38 bytes, and offset grows by 40.
            const uint8_t count[2] = {uint8_t(bits.bitCount >> 8), uint8_t(bits.bitCount & 0xFF)};
            XXH3_64bits_update(movesSum.get(), count, 2);
            XXH3_64bits_update(movesSum.get(), bits.bytes, size_t(bits.bitCount + 7) / 8);
            offset += 2 + (bits.bitCount + 7) / 8;
            tables.source.Append(root);
            ++notice.games;
            if (progress != nullptr) {
                ++progress->gamesDone;
                progress->StepIfDue();
                // A cancel takes the failure path but leaves the problem text empty.
                if (progress->IsCancelled()) ok = false;
            }
        }
        // After a failure or a cancel, games already read but not yet handled may remain here.
        DeleteGames(pending);
    }
    // This is the full size of the move-list file including its header line, which ReadIndexPair
    // compares with the size on disk.
    notice.movesBytes = offset;
    if (ok) {
        // Entry numbers are final only after the sort in this call, so it has to come before the
        // records are written.
        CollectIndexStrings(tables);
        // The index is made in memory first: its first line holds the checksum of the rest.
        FileStream body(FileStream::kTextOutput);
        int failedGame = -1, failedId = 0;
        if (!WriteGameIndex(tables, body, &failedGame, &failedId)) {
            DescribeGame(why, failedGame + 1, failedId);
            ok = false;
        }
        body.Flush();
        const String8& bytes = body.outputText;
        const char* firstEnd = static_cast<const char*>(std::memchr(bytes.Text(), '\n', size_t(bytes.Length())));
        // The first line that WriteIndexStrings made is dropped here, and the notice formatted
        // below takes its place. From start on, the bytes are the ones the checksum covers and the
        // ones copied to the file.
        size_t start = firstEnd == nullptr ? size_t(bytes.Length()) : size_t(firstEnd - bytes.Text()) + 1;
        notice.hasSums = true;
        notice.strings = StringValueCount(tables);
        notice.indexSum = XXH3_64bits(bytes.Text() + start, size_t(bytes.Length()) - start);
        notice.movesSum = XXH3_64bits_digest(movesSum.get());
        RecordStream index(indexPath, FileStream::kModeWrite, false);
        if (ok && (!index.IsOpen() || index.writeFailed)) {
            why = indexPath;
            ok = false;
        }
        if (ok) {
            String8 line;
            notice.Format(line);
            // A line feed in the source name would end the first line early and move the start of
            // the part covered by the checksum.
            line.ReplaceChar('\n', ' ');
            index.PutText(kTag);
            index.PutText(line.Text());
            index.PutChar('\n');
            // The cast makes a byte of 128 or more go out as a positive value where char is
            // signed.
            for (size_t i = start; i < size_t(bytes.Length()); ++i) index.PutChar(static_cast<unsigned char>(bytes[int(i)]));
        }
        // Both files go in place only when both were written whole.
        if (ok && !moves.Close()) {
            why = movesPath;
            ok = false;
        }
        if (ok && !index.Close()) {
            why = indexPath;
            ok = false;
        }
        // After a failure the files are let go through CloseHandle, without the Close that
        // finishes a good one.
        if (!ok) index.CloseHandle();
    }
    if (!ok) moves.CloseHandle();
    // The roots served only to write the index; they are deleted after success and failure alike,
    // and LoadIndexPair reads the games back from the files.
    DeleteGames(tables.source);
    return ok;
}
