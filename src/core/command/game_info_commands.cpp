/*
 * Runs three jobs over the games of a tab: copying one edited record into the selected games,
 * passing the game list to a statistics writer, and flagging comments that differ from a set of
 * reference texts. The copying steps off the current node before it changes a root and steps back
 * inside the same walk scope. The flagging walks the trees twice, first clearing old results and
 * then marking nodes, with the running count kept as text in the root.
 */
#include "core/command/game_info_commands.h"

#include <vector>

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

namespace {

constexpr int kFirstStandardComment = 3600;
constexpr int kLastStandardComment = 3799;

// The standard comment texts in English, up to the first empty one.
void StandardComments(std::vector<String8>& texts) {
    for (int id = kFirstStandardComment; id <= kLastStandardComment; ++id) {
        String8 text = GetLangTextIn(id, kLanguageEnglish);
        // A gap in the ids hides the texts behind it, because the loop stops there.
        if (text.IsEmpty()) break;
        texts.push_back(text);
    }
}

bool IsAmong(const String8& text, const std::vector<String8>& texts) {
    for (const String8& standard : texts) {
        if (standard == text) return true;
    }
    return false;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// ----- GameInfoCmd -----

bool GameInfoCmd::Perform() {
    GameRecord& record = m_tab->Record();
    Node* current = record.CurrentNode();
    // Taken before the tab leaves its node; the same number of lines goes to every selected game.
    const int boardLines = m_tab->Board().boardSize;
    {
        // Views hear of the current node once, after every game was written.
        NodeWalkScope walk(record);
        m_tab->GoToNode(nullptr, false, -1);
        GamesArray& games = m_tab->Games();
        FileStore* store = FileStore::Global();
        for (int i = 0; i < games.Count(); ++i) {
            if (!games.IsGameSelected(i)) continue;
            Node* root = games.At(i)->Root();
            m_record.WriteInto(root, boardLines);
            // A game without a file in the store is still written; only the modified flag is
            // skipped.
            if (FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(root)) : nullptr) file->SetModified(true);
        }
        m_tab->GoToNode(current, false, -1);
    }
    return true;
}

bool GameInfoCmd::IsEnabled() { return m_tab != nullptr && m_tab->Record().CurrentNode() != nullptr; }

void GameInfoCmd::GetName(String8& name) const { name.AssignText("GameInfoCmd"); }

// ----- WriteStatisticsCmd -----

bool WriteStatisticsCmd::Perform() {
    if (m_interface == nullptr) return false;
    // A missing interface fails the command, but a missing tab does not: the writer then gets a
    // null list.
    m_interface->WriteStatistics(m_tab != nullptr ? &m_tab->Games() : nullptr, m_path);
    if (m_openAfterwards) m_interface->OpenURL(m_path);
    return true;
}

void WriteStatisticsCmd::GetName(String8& name) const { name.AssignText("WriteStatisticsCmd"); }

// ----- CheckTranslateTextCmd -----

void CheckTranslateTextCmd::StripColorLetters(const String8& comment, String8& out) {
    out.Clear();
    const int length = comment.Length();
    for (int i = 0; i < length; ++i) {
        const char c = comment[i];
        out.AppendChar(c);
        // The caret itself stays, so "^rGood" becomes "^Good". A caret before a digit or at the
        // end of the text drops nothing.
        if (c == '^' && i + 1 < length && IsAsciiLetter(comment[i + 1])) ++i;
    }
}

// Compares the text as given, so a comment with color letters has to go through StripColorLetters
// first.
bool CheckTranslateTextCmd::IsStandardComment(const String8& text) {
    std::vector<String8> texts;
    StandardComments(texts);
    return IsAmong(text, texts);
}

bool CheckTranslateTextCmd::Perform() {
    GamesArray& games = m_tab->Games();
    Node* current = m_tab->Record().CurrentNode();
    Node* start = current != nullptr ? current->Root() : (games.Count() > 0 ? games.At(0)->Root() : nullptr);
    if (start == nullptr) return true;
    std::vector<String8> standard;
    StandardComments(standard);
    GamesNodeIterator it;
    // This pass has to finish before the marking starts: RO serves as the counter below, and any
    // text left in it would be counted on.
    for (it.Begin(&games, -1, start, kStepNextInTree, true, false); !it.AtEnd(); it.Next()) {
        Node* node = it.Current();
        node->RemovePropertyId(kIdHO);
        node->RemovePropertyId(kIdRO);
    }
    String8 comment, stripped, round;
    for (it.Begin(&games, -1, start, kStepNextInTree, true, false); !it.AtEnd(); it.Next()) {
        Node* node = it.Current();
        if (node->GetText(kIdC, comment)) {
            StripColorLetters(comment, stripped);
            if (IsAmong(stripped, standard)) continue;
            node->SetInt(kIdHO, 1);
            Node* root = node->Root();
            root->GetText(kIdRO, round);
            // The count lives in the root between hits: an RO of "2" is read, raised and written
            // back as "3".
            const int count = round.ToInt() + 1;
            round.Clear();
            round.AppendInt(count);
            root->SetText(kIdRO, round);
        } else if (node->IsRoot()) {
            node->SetInt(kIdHO, 2);
        }
    }
    return true;
}

void CheckTranslateTextCmd::GetName(String8& name) const { name.AssignText("CheckTranslateTextCmd"); }
