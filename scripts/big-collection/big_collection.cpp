/*
 * Builds a large, repeatable collection of 19x19 games: one SGF file of them, optionally a folder
 * with a file per game, a list of planted duplicates, and an index pair over the SGF file. Real
 * openings are read from a corpus, turned by a random board symmetry and continued with random
 * legal moves, then given invented game information. A single seeded generator is threaded through
 * it all, so adding, removing or reordering a draw changes what follows it. A stamp written as the
 * last step marks a finished run and lets a later call with the same options return at once.
 */
#include "big_collection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/base/record_stream.h"
#include "core/board/go_board.h"
#include "core/board/go_board_param.h"
#include "core/collection/index_pair.h"
#include "core/record/record_reader.h"
#include "core/record/sgf_writer.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace fs = std::filesystem;

namespace {

// Part of the stamp text. Raising it makes UpToDate reject collections made earlier, which is
// needed when a change to the generator alters its output but not the options.
constexpr int kStampVersion = 1;
// Every 200th game from the 200th on copies the moves of an earlier one.
constexpr int kDuplicateEvery = 200;

// splitmix64: the same numbers on every platform and library.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1; n must be positive, since it is the divisor and a list size is often
    // passed here.
    int Below(int n) { return int(Next() % uint64_t(n)); }
    // Both ends are included: Between(20, 80) is 20 + Below(61).
    int Between(int low, int high) { return low + Below(high - low + 1); }

private:
    uint64_t state;
};

// The point is 20 * row + column + 1 with row and column from 0 to 18, or 382 for a pass. That is
// the form used in the records; the board takes kPass instead, so MakeGame converts when it plays.
struct Move {
    int colour;
    int point;
};

// One corpus main line, with its setup stones apart from its moves, copied out so that the node
// tree can be deleted after reading.
struct SourceGame {
    std::vector<int> black;
    std::vector<int> white;
    std::vector<Move> moves;
};

// A finished game with the symmetry already applied to its points. MakeBigCollection keeps them
// all in memory because a later duplicate may copy any earlier one.
struct MadeGame {
    std::vector<int> black;
    std::vector<int> white;
    std::vector<Move> moves;
};

// A row takes 20 numbers but has 19 columns, so multiples of 20 lie off the board. The last point
// is 379, from 20 * 18 + 18 + 1.
bool IsBoardPoint(int p) { return p >= 1 && p <= 380 && p % 20 != 0; }

// Symmetry s: bit 0 mirrors the columns, bit 1 the rows, bit 2 swaps rows and columns.
int Transform(int p, int s) {
    // A pass, 382, comes back unchanged, so callers can transform moves without testing for it.
    if (!IsBoardPoint(p)) return p;
    int row = (p - 1) / 20, col = (p - 1) % 20;
    if (s & 1) col = 18 - col;
    if (s & 2) row = 18 - row;
    // The swap comes after the mirrors, and the order matters. Point 24 is row 1, column 3; under
    // s = 5 the column becomes 15, the swap gives row 15, column 1, and the result is 302.
    if (s & 4) std::swap(row, col);
    return 20 * row + col + 1;
}

std::vector<std::string> CorpusFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) files.push_back(entry.path().string());
    }
    // Directory iteration has no specified order. Games are later drawn by their index in the
    // corpus, so without the sort the same seed could give another collection on another machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The main lines of the corpus's 19x19 games with at least 20 moves.
std::vector<SourceGame> ReadCorpus(const std::string& folder) {
    std::vector<SourceGame> games;
    for (const std::string& path : CorpusFiles(folder)) {
        RecordStream stream(String8(path.c_str()), FileStream::kModeRead, false);
        ListOf<Node> list;
        ReadGames(stream, list, nullptr, false, nullptr);
        for (Node* root : list) {
            if (root->GetInt(kIdSZ) == 19) {
                SourceGame game;
                List stones;
                root->GetPointList(kIdAB, stones);
                for (int64_t p : stones) game.black.push_back(int(p));
                root->GetPointList(kIdAW, stones);
                for (int64_t p : stones) game.white.push_back(int(p));
                // Following first sons alone keeps the main line and leaves variations out.
                for (Node* n = root->FirstSon(); n != nullptr; n = n->FirstSon()) {
                    if (!n->HasMove()) continue;
                    int colour = n->Move().GetPlayer();
                    int point = n->MovePoint();
                    // A move with an unexpected colour or point ends the line there; the moves
                    // before it still count towards the minimum of 20.
                    if ((colour != kBlack && colour != kWhite) || !(IsBoardPoint(point) || point == 382)) break;
                    game.moves.push_back({colour, point});
                }
                if (game.moves.size() >= 20) games.push_back(std::move(game));
            }
            root->DeleteGameTree();
        }
    }
    return games;
}

// A game: the source's stones and first moves under a symmetry, then random legal moves
// up to its length.
MadeGame MakeGame(GoBoard& board, const SourceGame& source, int symmetry, Random& random) {
    MadeGame game;
    // The caller passes the same board for each game, so the previous game must be cleared before
    // the setup stones go down.
    board.Init(GoBoardParam(19, 0, Rules::japanese, CouponStack(), 6.5));
    for (int p : source.black) {
        game.black.push_back(Transform(p, symmetry));
        board.AddStone(Point(game.black.back()), kBlack);
    }
    for (int p : source.white) {
        game.white.push_back(Transform(p, symmetry));
        board.AddStone(Point(game.white.back()), kWhite);
    }
    // A source has at least 20 moves, so at least 20 are tried and at most 80.
    int kept = std::min(int(source.moves.size()), random.Between(20, 80));
    int colour = kBlack;
    for (int i = 0; i < kept; ++i) {
        Move move = source.moves[size_t(i)];
        move.point = Transform(move.point, symmetry);
        // A move the board refuses ends the copied part, and random play goes on from the position
        // reached.
        if (move.point != 382 && !board.Play(Point(move.point), move.colour)) break;
        if (move.point == 382) board.Play(Point(kPass), move.colour);
        game.moves.push_back(move);
        // Swaps the colours 1 and 2. Taken from the move just copied, so random play continues
        // with the other side even if the source did not alternate.
        colour = 3 - move.colour;
    }
    // The copied part has at most 80 moves and the length is at least 120, so 40 or more random
    // moves follow it.
    int length = std::max(int(game.moves.size()), random.Between(120, 300));
    while (int(game.moves.size()) < length) {
        // Stays a pass if none of the 40 tries below finds a legal point, which bounds the search
        // on a crowded board. A pass does not end the game; play runs to the chosen length.
        int point = 382;
        for (int attempt = 0; attempt < 40; ++attempt) {
            int p = 20 * random.Below(19) + random.Below(19) + 1;
            if (board.IsEmpty(Point(p)) && board.IsLegal(Point(p), colour)) {
                point = p;
                break;
            }
        }
        board.Play(Point(point == 382 ? kPass : point), colour);
        game.moves.push_back({colour, point});
        colour = 3 - colour;
    }
    return game;
}

// The symmetry is applied on top of the one the game was made with. Setup stones and moves must be
// turned alike, or the moves would no longer fit the position.
MadeGame Transformed(const MadeGame& game, int symmetry) {
    MadeGame copy;
    for (int p : game.black) copy.black.push_back(Transform(p, symmetry));
    for (int p : game.white) copy.white.push_back(Transform(p, symmetry));
    for (Move m : game.moves) copy.moves.push_back({m.colour, Transform(m.point, symmetry)});
    return copy;
}

// Fresh game information, every field within the width its index field allows.
class Headers {
public:
    // Fills the pools that Fill draws from, without using the generator. A pool's size and order
    // decide what a given draw yields, so editing a list changes the collection for every seed.
    explicit Headers(Random& random) {
        static const char* kFamily[] = {"Kato", "Lee", "Park", "Chen", "Wang", "Sato", "Cho", "Kim", "Liu", "Yamada",
                                        "Choi", "Zhang", "Takagi", "Ishida", "Otake", "Kobayashi", "Rin", "Go",
                                        "Hane", "Yoda", "Nie", "Ma", "Kong", "Gu", "Xie", "Ahn", "Shin", "Han"};
        static const char* kGiven[] = {"Masao", "Changho", "Junghwan", "Yaoye", "Xiaochun", "Hideki", "Hunhyun",
                                       "Jiwon", "Xiaoming", "Norimoto", "Sedol", "Yue", "Jie", "Ting", "Hyo",
                                       "Akira", "Satoshi", "Ryo", "Taro", "Kenji", "Wei", "Lin", "Min", "Soo",
                                       "Hao", "Jun", "Yuki", "Rei", "Sora", "Daiki", "Hana", "Mei", "Tian",
                                       "Bo", "Kai", "Nao", "Rin", "Shun", "Tomo", "Yu", "Zhen", "Eun", "Hyun"};
        for (const char* family : kFamily)
            for (const char* given : kGiven) players.push_back(std::string(family) + " " + given);
        for (int i = 1; i <= 9; ++i) ranks.push_back(std::to_string(i) + "p");
        for (int i = 1; i <= 7; ++i) ranks.push_back(std::to_string(i) + "d");
        for (int i = 1; i <= 10; ++i) ranks.push_back(std::to_string(i) + "k");
        static const char* kTitles[] = {"Kisei", "Meijin", "Honinbo", "Judan", "Tengen", "Oza", "Gosei",
                                        "Mingren", "Tianyuan", "Guksu", "Myungin", "Ing Cup", "Fujitsu Cup",
                                        "Samsung Cup", "LG Cup", "Chunlan Cup", "Agon Kiriyama", "NEC Cup"};
        for (const char* title : kTitles)
            for (int edition = 1; edition <= 25; ++edition)
                events.push_back(std::to_string(edition) + Ordinal(edition) + " " + title);
        for (int i = 1; i <= 9; ++i) rounds.push_back("Round " + std::to_string(i));
        for (int i = 1; i <= 7; ++i) rounds.push_back("Game " + std::to_string(i));
        rounds.push_back("Final");
        rounds.push_back("Semi-final");
        static const char* kPlaces[] = {"Tokyo", "Osaka", "Nagoya", "Seoul", "Busan", "Beijing", "Shanghai",
                                        "Taipei", "Hangzhou", "Kyoto", "Chengdu", "Daejeon", "Fukuoka"};
        for (const char* place : kPlaces) {
            places.push_back(place);
            for (const char* venue : {"Nihon Ki-in", "Hankuk Kiwon", "Hotel", "Go Salon"})
                places.push_back(std::string(place) + ", " + venue);
        }
        for (int i = 0; i < 800; ++i) names.push_back("Game of the " + std::to_string(i + 1) + Ordinal(i + 1) + " day");
        // Every third comment, from number 0 on, has a line break in it. Fill draws an index below
        // 200, so the count here must not fall under that.
        for (int i = 0; i < 200; ++i) comments.push_back("Commentary " + std::to_string(i) + (i % 3 ? "" : "\nsecond line"));
        (void)random;
    }

    // The handicap is the number of black setup stones. Draws happen in the order of the
    // statements, and some depend on the branch taken.
    void Fill(Node* root, Random& random, int handicap) const {
        GameInfoNode* info = root->AsRoot();
        const std::string& black = players[size_t(random.Below(int(players.size())))];
        const std::string& white = players[size_t(random.Below(int(players.size())))];
        root->SetText(kIdPB, String8(black.c_str()));
        root->SetText(kIdPW, String8(white.c_str()));
        root->SetText(kIdBR, String8(ranks[size_t(random.Below(int(ranks.size())))].c_str()));
        root->SetText(kIdWR, String8(ranks[size_t(random.Below(int(ranks.size())))].c_str()));
        const std::string& event = events[size_t(random.Below(int(events.size())))];
        root->SetText(kIdEV, String8(event.c_str()));
        root->SetText(kIdRO, String8(rounds[size_t(random.Below(int(rounds.size())))].c_str()));
        // Days stop at 28 so that the date exists in every month.
        int year = random.Between(1950, 2020), month = random.Between(1, 12), day = random.Between(1, 28);
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        root->SetText(kIdDT, String8(date));
        root->SetText(kIdPC, String8(places[size_t(random.Below(int(places.size())))].c_str()));
        static const int kKomi[] = {104, 120, 88, 8, 0};  // sixteenths: 6.5, 7.5, 5.5, 0.5, 0
        // With two or more handicap stones the komi is 0.5 and no number is drawn for it. A single
        // black setup stone counts as no handicap.
        info->SetIntField(kIdKM, handicap > 1 ? 8 : kKomi[random.Below(5)]);
        info->SetIntField(kIdHA, handicap > 1 ? handicap : 0);
        // Three of the six entries are empty, so about half the games get no overtime property.
        static const char* kOvertime[] = {"", "", "", "5x30 byo-yomi", "3x60 byo-yomi", "10 moves in 5 min"};
        const char* overtime = kOvertime[random.Below(6)];
        if (*overtime) root->SetText(kIdOH, String8(overtime));
        int result = random.Below(70);
        // Of the 70 values, 0 and 1 are draws, 2 to 19 resignations and the rest wins by points,
        // with odd values for Black. So 20 gives W+0.5 and 69 gives B+24.5. The result is not
        // worked out from the moves.
        std::string re = result < 2 ? "Draw" : result < 20 ? (result % 2 ? "B+R" : "W+R")
                                             : std::string(result % 2 ? "B+" : "W+") +
                                                   std::to_string(result / 2 - 10) + ".5";
        root->SetText(kIdRE, String8(re.c_str()));
        static const char* kRules[] = {"Japanese", "Chinese", "Korean", "AGA", "Ing"};
        root->SetText(kIdRU, String8(kRules[random.Below(5)]));
        // About six games in ten are named by year and event, such as "1987 3rd Oza"; the others
        // take a name from the pool.
        int kind = random.Below(10);
        std::string name = kind < 6 ? std::string(date).substr(0, 4) + " " + event
                                    : names[size_t(random.Below(int(names.size())))];
        root->SetText(kIdGN, String8(name.c_str()));
        if (random.Below(10) == 0) root->SetText(kIdGC, String8(comments[size_t(random.Below(200))].c_str()));
    }

private:
    static const char* Ordinal(int n) {
        // Tested first because 11, 12 and 13 take "th" in every hundred: 112 gives "112th", while
        // 122 gives "122nd".
        if (n % 100 >= 11 && n % 100 <= 13) return "th";
        return n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    }
    std::vector<std::string> players, ranks, events, rounds, places, names, comments;
};

// Makes a single line of nodes under a new root. The caller owns the tree and must delete it with
// DeleteGameTree.
Node* BuildTree(const MadeGame& game, const Headers& headers, Random& random) {
    Node* root = GameInfoNode::New();
    headers.Fill(root, random, int(game.black.size()));
    List stones;
    for (int p : game.black) stones.Append(p);
    root->SetPointList(kIdAB, stones);
    stones.Clear();
    for (int p : game.white) stones.Append(p);
    root->SetPointList(kIdAW, stones);
    // With black setup stones alone, as in a handicap game, White is recorded as the side to move.
    if (!game.black.empty() && game.white.empty()) root->SetInt(kIdPL, kWhite);
    Node* node = root;
    for (Move m : game.moves) {
        node = node->NewFirstSon(true);
        node->SetMove(GoMove(Point(m.point), StoneColor(m.colour)), false);
    }
    return root;
}

// An option that changes the output belongs in this text, or UpToDate would accept a collection
// made with another value of it.
std::string StampText(const BigCollectionOptions& options) {
    std::ostringstream text;
    text << "version=" << kStampVersion << " games=" << options.games << " seed=" << options.seed
         << " folder=" << (options.folder ? 1 : 0) << "\n";
    return text.str();
}

// A missing stamp reads as empty text, which never equals StampText, so the collection is then
// made again.
bool UpToDate(const BigCollectionOptions& options) {
    fs::path out(options.out);
    for (const char* name : {"big.sgf", "big.index.kvd", "big.moves.kvd", "big.duplicates.txt"})
        if (!fs::exists(out / name)) return false;
    std::ifstream in(out / "big.stamp");
    std::stringstream stamp;
    stamp << in.rdbuf();
    return stamp.str() == StampText(options);
}

}  // namespace

bool MakeBigCollection(const BigCollectionOptions& options, std::string& message) {
    if (UpToDate(options)) return true;
    fs::path out(options.out);
    std::error_code ec;
    fs::create_directories(out, ec);
    // Removed before any output is touched and written again only after everything succeeded, so a
    // run that fails or is interrupted leaves no stamp and the next call starts over.
    fs::remove(out / "big.stamp", ec);
    std::vector<SourceGame> corpus = ReadCorpus(options.corpus);
    if (corpus.empty()) {
        message = "no 19x19 game of 20 moves or more in " + options.corpus;
        return false;
    }
    if (options.folder) {
        // Emptied first, or files from an earlier run with more games would remain among the new
        // ones.
        fs::remove_all(out / "folder", ec);
        fs::create_directories(out / "folder", ec);
    }
    Random random(options.seed);
    Headers headers(random);
    std::string sgfPath = (out / "big.sgf").string();
    RecordStream sgf(String8(sgfPath.c_str()), FileStream::kModeWrite, false);
    std::ofstream duplicates(out / "big.duplicates.txt", std::ios::binary | std::ios::trunc);
    std::vector<MadeGame> made;
    made.reserve(size_t(options.games));
    // One board for all games: a board is large, and making one per game costs more
    // than the game.
    auto board = std::make_unique<GoBoard>(GoBoardParam(19, 0, Rules::japanese, CouponStack(), 6.5));
    for (int i = 0; i < options.games; ++i) {
        MadeGame game;
        // Games are counted from 1 here, so the copies are numbers 200, 400 and so on. The game
        // copied may itself be such a copy.
        if (i + 1 >= kDuplicateEvery && (i + 1) % kDuplicateEvery == 0) {
            int original = random.Below(i);
            int symmetry = random.Below(8);
            game = Transformed(made[size_t(original)], symmetry);
            // Number of the copy, number of the game it repeats, and the symmetry between them:
            // "400 57 3" says game 400 is game 57 under symmetry 3.
            duplicates << (i + 1) << " " << (original + 1) << " " << symmetry << "\n";
        } else {
            const SourceGame& source = corpus[size_t(random.Below(int(corpus.size())))];
            game = MakeGame(*board, source, random.Below(8), random);
        }
        // A duplicate gets freshly drawn game information too, so it matches its model in stones
        // and moves, not in its headers.
        Node* root = BuildTree(game, headers, random);
        WriteGame(sgf, root, 4, false, false, false);
        if (options.folder) {
            char name[32];
            std::snprintf(name, sizeof name, "%06d.sgf", i + 1);
            std::string one = (out / "folder" / name).string();
            RecordStream file(String8(one.c_str()), FileStream::kModeWrite, false);
            WriteGame(file, root, 4, false, false, false);
            if (!file.Close()) {
                message = "cannot write " + one;
                root->DeleteGameTree();
                return false;
            }
        }
        root->DeleteGameTree();
        made.push_back(std::move(game));
    }
    // The SGF file has to be closed before its time is set and the index pair is built from it; a
    // later write would change the time again.
    if (!sgf.Close() || !duplicates.good()) {
        message = "cannot write " + sgfPath;
        return false;
    }
    duplicates.close();
    // A fixed time: the pair's notice records the source's time, and the pair is then
    // the same file on every run.
    auto fixed = std::chrono::sys_seconds(std::chrono::seconds(1600000000 + int64_t(options.seed)));
    fs::last_write_time(sgfPath, std::chrono::file_clock::from_sys(fixed), ec);
    String8 problem;
    std::string indexPath = (out / "big.index.kvd").string();
    if (!BuildIndexPair(String8(sgfPath.c_str()), String8(indexPath.c_str()), nullptr, &problem)) {
        message = std::string("cannot make the index pair: ") + problem.Text();
        return false;
    }
    std::ofstream(out / "big.stamp", std::ios::binary) << StampText(options);
    return true;
}
