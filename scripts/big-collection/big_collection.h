#pragma once
// The big collection shared by the collection tests and benchmarks: games that begin as
// real games of the SGF corpus (under one of the eight board symmetries, the first 20 to
// 80 moves kept), go on with random legal moves, and carry fresh game information within
// the widths of the game index. Written as one SGF file and as its index pair, and on
// request also as a folder of one-game files. The same options always give the same
// bytes: the generator has its own seeded random numbers, and the SGF file gets a fixed
// time so that the pair's notice does not change either.
//
//   <out>/big.sgf, big.index.kvd, big.moves.kvd
//   <out>/big.duplicates.txt  one line per planted duplicate: "<game> <copy of> <symmetry>",
//                             games counted from 1 in file order
//   <out>/folder/NNNNNN.sgf   with folder: each game in a file of its own
//   <out>/big.stamp           the options of the last complete run; a run with the same
//                             options and all files present does nothing
//
// The core must be started (options, properties, board constants, hash keys, the
// game-information store) before MakeBigCollection runs.

#include <cstdint>
#include <string>

struct BigCollectionOptions {
    std::string corpus;  // the folder of scripts/fetch-sgf-corpus
    std::string out;
    int games = 100000;
    uint64_t seed = 1;
    bool folder = false;
};

// False, with the reason in message, when the corpus holds no usable game or a file
// cannot be written.
bool MakeBigCollection(const BigCollectionOptions& options, std::string& message);
