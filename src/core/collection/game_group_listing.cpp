// Listing games: a file's games, the whole group, and the duplicate check while listing.

#include <algorithm>

#include "core/base/progress_dialog.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/collection/duplicate_listing.h"
#include "core/collection/file_group.h"
#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/collection/game_group.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_ids.h"

namespace {

constexpr int kListingTitle = 3030;
constexpr int kAppendingTitle = 3221;

// Sets the batch flag for a scope; when it was clear before, the array's observers hear
// of all entries at the end, also when an exception leaves the scope.
class BatchScope {
public:
    explicit BatchScope(GamesArray& games) : m_games(games), m_wasBatch(games.IsBatch()) { m_games.SetBatch(true); }
    ~BatchScope() {
        m_games.SetBatch(m_wasBatch);
        if (!m_wasBatch) m_games.NotifyAllChanged();
    }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    GamesArray& m_games;
    bool m_wasBatch;
};

// The name a "Dup:" tag gives a game: GN, or when that is blank the file name; safe for
// file names and without blanks, so that the tag reads as one word.
String8 DuplicateName(const Node* root) {
    String8 name;
    root->GetText(kIdGN, name);
    String8 blank = name;
    blank.TrimLeft();
    blank.TrimRight();
    if (blank.IsEmpty()) root->GetText(kIdFileNameColumn, name);
    name.MakeFileNameSafe();
    name.ReplaceChar(' ', '_');
    return name;
}

}  // namespace

void GameGroup::TagDuplicatePair(Node* game, Node* earlier) {
    int tag = Property::DynamicId(String8("Dup:"));
    String8 gameName = DuplicateName(game);
    String8 earlierName = DuplicateName(earlier);
    game->AsRoot()->SetTag(tag, earlierName);
    earlier->AsRoot()->SetTag(tag, gameName);
}

bool GameGroup::AppendGames(const ListOf<Node>& roots, ProgressDialog* progress) {
    if (duplicateMode == kDuplicatesOff) {
        if (progress != nullptr && roots.CountUpTo(2) > 1) progress->SetTitle(GetLangText(kAppendingTitle));
        games.AppendList(roots);
        CountListedPlayers(roots);
        return true;
    }
    MatchDetectorToMode();
    ListOf<Node> listed;
    ListCheckingDuplicates(
        roots, *duplicates,
        [this](Node* game, Node* earlier) {
            if (duplicateMode == kDuplicatesDiscard) return false;
            TagDuplicatePair(game, earlier);
            return true;
        },
        progress, listed);
    if (listed.IsEmpty()) return false;
    games.AppendList(listed);
    CountListedPlayers(listed);
    return true;
}

void GameGroup::AfterListing() {
    NotifyPlayersCountAndRange();
    FilterAndSortPlayers();
    games.ApplyFilter();
}

void GameGroup::AddFileGames(FileInfo* file, ProgressDialog* progress) {
    if (file == nullptr) return;
    String8 oldTitle;
    bool titled = false;
    if (progress != nullptr && file->games.CountUpTo(100) > 99) {
        oldTitle = progress->Title();
        titled = true;
        progress->SetTitle(GetLangText(kListingTitle));
        int total = std::max(progress->gamesTotal, progress->gamesDone);
        progress->Reset();
        progress->filesDone = progress->gamesDone = progress->duplicates = 0;
        progress->gamesTotal = total;
    }
    MatchDetectorToMode();
    {
        BatchScope batch(games);
        AppendGames(file->games, progress);
        if (titled) progress->SetTitle(oldTitle);
    }
    AfterListing();
}

void GameGroup::Rebuild(ProgressDialog* progress) {
    fileGroup->NotifyFilesCountAndRange();
    Clear();
    MatchDetectorToMode();
    if (progress != nullptr) {
        int total = 0;
        for (int position = 0; position < fileGroup->FileCount(); ++position) {
            const FileInfo* file = store->At(fileGroup->FileIndexAt(position));
            if (file != nullptr && file->enabled) total += file->games.Count();
        }
        progress->SetTitle(GetLangText(kListingTitle));
        progress->Reset();
        progress->filesDone = progress->gamesDone = progress->duplicates = 0;
        progress->gamesTotal = total;
    }
    {
        BatchScope batch(games);
        for (int position = 0; position < fileGroup->FileCount(); ++position) {
            FileInfo* file = store->At(fileGroup->FileIndexAt(position));
            if (file != nullptr && file->enabled) AppendGames(file->games, progress);
        }
    }
    AfterListing();
}

void GameGroup::AddMatchedGame(Node* root, const MatchInGame& match) {
    Node* taken = root;
    games.AppendWithMatch(taken, match);
    // Only a match at the game's root counts the game for its players (a find-all match
    // at a node inside a game does not), and a game matching twice (in two corners) has a
    // row per match but counts once.
    if (root != nullptr && root->IsRoot() && m_matchedGames.insert(root).second && PassesPlayers(root))
        players.CountGame(root, false, !games.IsBatch());
}
