// The special tabs, links into a tab's games, resources, alert answers and the language.
#include <cstdlib>
#include <map>

#include "core/base/hooks.h"
#include "core/collection/file_group.h"
#include "core/collection/file_store.h"
#include "core/collection/filter_vocabulary.h"
#include "core/collection/kv_game_filter.h"
#include "core/command/alert_messages.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/command/navigation_commands.h"
#include "core/command/settings_commands.h"
#include "core/command/user_interface.h"
#include "core/settings/alert_queue.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// A filter text from a link is read as data by the tab's filter parser; these bounds
// keep what any program can send small and flat.
constexpr int kMaxLinkFilterLength = 1000;
constexpr int kMaxLinkFilterTerms = 32;
constexpr int kMaxLinkMoveNumber = 500;
// The query of a game-name link ("id==" and the name).
constexpr char kGameNameLinkPrefix[] = "id==";
constexpr int kGameNameLinkPrefixLength = 4;
// The player-dictionary view's games link: "player=" and a player's name.
constexpr char kPlayerLinkPrefix[] = "player=";
constexpr int kPlayerLinkPrefixLength = 7;

bool IsAcceptableLinkFilter(const String8& text) {
    if (text.Length() > kMaxLinkFilterLength) return false;
    int separators = 0;
    for (int i = 0; i < text.Length(); ++i) {
        unsigned char c = static_cast<unsigned char>(text.Text()[i]);
        if (c < 0x20 && c != '\t') return false;
        if (c == '|' || c == '&') ++separators;
    }
    return separators < kMaxLinkFilterTerms;
}

// A move number of a link: digits only, 1 to 500; 0 otherwise.
int LinkMoveNumber(const String8& text) {
    if (text.Length() == 0 || text.Length() > 3) return 0;
    int number = 0;
    for (int i = 0; i < text.Length(); ++i) {
        char c = text.Text()[i];
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= kMaxLinkMoveNumber ? number : 0;
}

int ClampToInt(int64_t value) {
    if (value > 0x7fffffff) return 0x7fffffff;
    if (value < -0x7fffffff) return -0x7fffffff;
    return int(value);
}

// Message 507: the width limit, positive when the user agreed.
void AnswerMaxWidth(UserInterface&, const PendingAlert& alert, int answer) {
    int magnitude = ClampToInt(std::llabs(alert.value));
    if (answer == 1) {
        SetIntOption(kOptMaxWidth, magnitude > 0 ? magnitude : 1);
    } else {
        SetIntOption(kOptMaxWidth, magnitude > 0 ? -magnitude : -1);
    }
    SaveOptions();
}

// Message 508: "don't warn again".
void AnswerNumberAllMoves(UserInterface&, const PendingAlert&, int answer) {
    if (answer == 4) SetIntOption(kOptWarnNumberAllMoves, 0);
}

// Message 583: reload a file of the tab (the value: its index in the file store) that
// changed on disk. The nodes of every tree are forgotten first; the tab comes back to
// the place it showed when the reloaded file still has it.
void AnswerRevertFile(UserInterface& ui, const PendingAlert& alert, int answer) {
    if (answer != 1) return;
    ui.ForgetNode(nullptr);
    GamesTab* tab = alert.document;
    if (tab == nullptr || alert.value < 0 || alert.value > 0x7fffffff) return;
    const int index = int(alert.value);
    FileGroup& files = tab->Files();
    if (!files.HasFile(index)) return;
    GameRecord& record = tab->Record();
    Node* current = record.CurrentNode();
    const bool showsFile = current != nullptr && files.store->FileIndexOfGame(current) == index;
    // The reference is text: it outlives the nodes the reload frees.
    String8 reference;
    if (showsFile) {
        files.PositionReference(current, reference);
        record.SelectNode(nullptr, true, -1);
    }
    if (!files.RevertFile(index, nullptr)) {
        if (showsFile) record.SelectNode(current, true, -1);
        return;
    }
    if (showsFile) {
        GoToNodeCmd show(tab, kWorksWithoutGame, files.FindPositionReference(reference));
        ui.Perform(&show);
    }
}

std::map<int, AlertAnswer>& AlertAnswers() {
    static std::map<int, AlertAnswer> answers = {
        {507, AnswerMaxWidth},
        {508, AnswerNumberAllMoves},
        {kMessageRevertFile, AnswerRevertFile},
    };
    return answers;
}

}  // namespace

AlertAnswer SetAlertAnswer(int textId, AlertAnswer action) {
    std::map<int, AlertAnswer>& answers = AlertAnswers();
    AlertAnswer previous = nullptr;
    auto it = answers.find(textId);
    if (it != answers.end()) previous = it->second;
    if (action != nullptr) {
        answers[textId] = action;
    } else if (it != answers.end()) {
        answers.erase(it);
    }
    return previous;
}

void UserInterface::AlertEnded(const PendingAlert& alert, int answer) {
    InstallCommandBuilders();
    std::map<int, AlertAnswer>& answers = AlertAnswers();
    auto it = answers.find(alert.textId);
    if (it != answers.end()) it->second(*this, alert, answer);
}

void UserInterface::SetLanguage(int language, int defaultLanguage) {
    int stored = GetIntOption(kOptLanguage);
    int requested = language != 0 ? language : defaultLanguage;
    if (requested != stored) m_previousLanguage = stored != 0 ? stored : defaultLanguage;
    Translator* translator = GetTranslator();
    int before = CurrentLanguage();
    if (translator != nullptr) translator->Load(requested, translator->FilePath());
    int after = CurrentLanguage();
    if ((language == 0) != (stored == 0) || after != before) {
        SetIntOption(kOptLanguage, language == 0 ? 0 : after);
        SaveOptions();
        LanguageChanged(before);
    }
}

void UserInterface::OpenNamedTab(const String8& name, TabCallback callback) {
    int type;
    if (name.EqualsText("games")) {
        type = kTabLibrary;
    } else if (name.EqualsText("problems")) {
        type = kTabProblems;
    } else {
        return;
    }
    if (m_globalData == nullptr) return;
    GamesTab* tab = m_globalData->Tabs().TabOfType(type);
    if (tab != nullptr) {
        if (callback) callback(tab);
        return;
    }
    KvGlobalData* global = m_globalData;
    OpenTabOfType(type, [global, type, callback](GamesTab*) {
        if (callback) callback(global->Tabs().TabOfType(type));
    });
}

Node* UserInterface::OpenGameReference(GamesTab* tab, const String8& name, const String8& filterText,
                                       const String8& moveText) {
    if (tab == nullptr) return nullptr;
    if (!name.EqualsText("games") && !name.EqualsText("mygames") && !name.EqualsText("problems")) return nullptr;
    if (filterText.StartsWith(kGameNameLinkPrefix, true)) {
        // A game's name is data: the filter grammar has no quoting, so it is one literal
        // condition, never split at "|" or "&".
        String8 name;
        name.AssignChars(filterText.Text() + kGameNameLinkPrefixLength, filterText.Length() - kGameNameLinkPrefixLength);
        tab->ActiveFilter().SetLiteralCondition(kIdGN, kFilterEquals, name);
    } else if (filterText.StartsWith(kPlayerLinkPrefix, true) &&
               (filterText.Length() == kPlayerLinkPrefixLength || filterText[kPlayerLinkPrefixLength] != '=')) {
        // So is a player's name (the games line of the player dictionary): "A & B" is one
        // player, not two conditions. A typed "player==..." is left to the grammar.
        String8 player;
        player.AssignChars(filterText.Text() + kPlayerLinkPrefixLength, filterText.Length() - kPlayerLinkPrefixLength);
        player.TrimLeft();
        player.TrimRight();
        if (player.IsEmpty()) return nullptr;
        tab->ActiveFilter().SetLiteralCondition(kFilterFieldPlayer, kFilterEquals, player);
    } else {
        if (!IsAcceptableLinkFilter(filterText)) return nullptr;
        tab->SetFilterFromText(filterText);
    }
    GamesArray& games = tab->Games();
    games.ApplyFilter();
    if (games.VisibleCount() != 1) return nullptr;
    Node* root = games.At(0)->Root();
    root->LoadStoredMoves(false);
    int number = LinkMoveNumber(moveText);
    return number != 0 ? root->NodeAtMove(number) : nullptr;
}

bool UserInterface::ResourceFilePath(int number, String8& path) {
    path.Clear();
    if (gFileHooks != nullptr) path = gFileHooks->GetResourceFolder();
    const char* file = nullptr;
    switch (number) {
        case kResourceProblems: file = "problems.index.prb"; break;
        case kResourceLibrary: file = "kovaldi.index.kvd"; break;
        case kResourceTutorial: file = "help_tutorial.lumbook"; break;
        case kResourceJoseki: file = "joseki_dictionary.sgf"; break;
        case kResourceCommented: file = "commented.sgf"; break;
        case kResourceHelp: file = "help_kovaldi_studio.sgf"; break;
        case kResourceLumerixHelp: file = "help_lumerix.sgf"; break;
        default: return false;
    }
    path.AppendPathComponent(String8(file));
    return true;
}

GamesArray* UserInterface::LibraryForPlayer(int boardSize, bool prepare) {
    if (GetIntOption(kOptPlayerUsesLibrary) == 0 || m_globalData == nullptr) return nullptr;
    if (boardSize == 9) {
        if (prepare && m_globalData->Games().Count() == 0) LibraryForKind(9, kTabLibrary);
        return &m_globalData->Games();
    }
    if (boardSize <= 12) return nullptr;
    GamesTab* library = m_globalData->Tabs().TabOfType(kTabLibrary);
    if (library == nullptr) return nullptr;
    if (prepare && library->Games().Count() == 0) library->OpenFilesAndPosition(false);
    return &library->Games();
}

bool UserInterface::PrepareLibrary() {
    GamesTab* library = m_globalData != nullptr ? m_globalData->Tabs().TabOfType(kTabLibrary) : nullptr;
    if (library == nullptr) return false;
    library->OpenDefaultFiles();
    library->OpenFilesAndPosition(false);
    library->LoadStoredMoves(true);
    return true;
}
