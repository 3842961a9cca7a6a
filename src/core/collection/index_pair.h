#pragma once
// An index pair: a game index file and its move-list file, written together from one
// source game file. Both files carry the pair's id on their first line, and the index
// also the number of games, the size of the move list, the number of string-table
// values, a checksum (XXH3, 64 bits) of each file's bytes after its first line and the
// source's name, size and time, so that a pair that is cut short, damaged (a single
// flipped bit included), mixed with another or older than its source is caught before
// its games are shown:
//
//   Data007 kovaldi-index pair=<16 hex> games=<n> moves=<bytes> strings=<n>
//           index-sum=<16 hex> moves-sum=<16 hex> source-size=<bytes>
//           source-time=<ticks> source=<name>                      (one line)
//   Data007 kovaldi-moves pair=<16 hex>
//
// A pair made of a working file that goes away names no source (no source-size,
// source-time and source). A pair that cannot be trusted is made again from its source
// when the source is there (the one its notice names, or, when the notice is unreadable
// or does not add up, only the record file under the pair's own name beside it: "x.sgf"
// for "x.index.kvd"); otherwise opening it fails with an alert that names the file and
// the cause. A pair written before the checksums is read as it is, and made again once
// when its source is there. A stale pair that cannot be made again (a folder that
// cannot be written, a full disk) shows the source's games read directly, with an
// alert naming the source.

#include <cstdint>

#include "core/base/list_of.h"
#include "core/base/string8.h"

class Node;
class ProgressDialog;

struct IndexPairNotice {
    uint64_t pairId = 0;
    int games = 0;
    int64_t movesBytes = 0;
    bool hasSums = false;  // false in a pair written before the checksums
    int64_t strings = 0;   // values in the index's string tables
    uint64_t indexSum = 0;
    uint64_t movesSum = 0;
    bool hasSource = false;
    int64_t sourceSize = 0;
    int64_t sourceTime = 0;
    String8 sourceName;  // a bare name lies beside the index; else a full path

    // The text after "Data007 " on the index's first line.
    void Format(String8& out) const;
    bool Parse(const String8& text);
};

enum class IndexPairTrouble {
    kNone,
    kNoIndex,         // the index cannot be read
    kUnknownForm,     // another tag than "Data007", or no notice of ours
    kMovesMissing,    // no move-list file beside the index
    kFilesDisagree,   // the move-list file belongs to another index
    kDamaged,         // cut short, a checksum that does not match, or a part that does not hold what the index says
    kSourceChanged,   // the source game file differs from the one the pair was made of
};

// "x.index.kvd" -> "x.moves.kvd" (every ".index." replaced).
void MovesPathOf(const String8& indexPath, String8& out);
// The moves file's first line (without its line feed).
void MovesHeaderLine(uint64_t pairId, String8& out);
// Where the notice's source lies; false when the notice names none.
bool SourcePathOf(const String8& indexPath, const IndexPairNotice& notice, String8& out);

// Checks the pair and, when it can be trusted, reads its games (appended to games, which
// is emptied first). The notice read, when there was one, goes to notice.
IndexPairTrouble ReadIndexPair(const String8& indexPath, ListOf<Node>& games, IndexPairNotice* notice = nullptr);
// ReadIndexPair; an untrusted pair is made again from its source when that exists, else
// the failure is posted as an alert. True when games were read.
bool LoadIndexPair(const String8& indexPath, ListOf<Node>& games, ProgressDialog* progress);
// Makes the pair from the 19x19 games of a source file (games of other sizes are left
// out). Both files are replaced only when both were written whole. False with a short
// description in problem when the source cannot be read, a game does not fit the
// formats, or the files cannot be written. Without nameSource the notice names no source:
// for a pair made of a working file that goes away, which then stands alone, so that a
// record that merely has that file's name is never taken for its changed source.
bool BuildIndexPair(const String8& sourcePath, const String8& indexPath, ProgressDialog* progress,
                    String8* problem = nullptr, bool nameSource = true);
