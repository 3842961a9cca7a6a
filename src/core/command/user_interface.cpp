/*
 * Supplies the neutral answers for window operations and the shared state behind the rest: the
 * default interface, the player factories and the pending moves. Sounds and clipboard text are
 * passed on to gUIHooks when it is set, and dropped otherwise. Name and kind lookups walk the
 * factories in the order they were added. ForgetNode ties the store, the special tabs and the
 * pending moves together, and has to run while the node still exists.
 */
#include "core/command/user_interface.h"

#include "core/base/hooks.h"
#include "core/collection/file_store.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/engine/player_factory.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/node.h"

namespace {

UserInterface* gDefaultInterface = nullptr;

}  // namespace

UserInterface::UserInterface(KvGlobalData* globalData) : m_globalData(globalData) {
    // A later interface leaves the pointer alone, so constructing a second one never redirects
    // commands that rely on the default.
    if (gDefaultInterface == nullptr) gDefaultInterface = this;
}

UserInterface::~UserInterface() {
    // Commands built without a tab after this would reach a freed interface.
    if (gDefaultInterface == this) gDefaultInterface = nullptr;
}

UserInterface* UserInterface::Default() { return gDefaultInterface; }

FrameList* UserInterface::GetFrameList() { return nullptr; }

FrameList* UserInterface::GetMainFrameList() { return nullptr; }

// SetLanguage calls this after the translator's load and after saving the option, so the language
// used before has to come in as an argument.
void UserInterface::LanguageChanged(int previousLanguage) {
    if (m_globalData == nullptr) return;
    ListOf<GamesTab> tabs;
    m_globalData->Tabs().SpecialTabs(tabs);
    for (GamesTab* tab : tabs) tab->TranslateFilterNames(previousLanguage);
}

GoBoardView* UserInterface::FrontBoardView() { return nullptr; }

void UserInterface::WriteStatistics(GamesArray*, const String8&) {}

void UserInterface::FileOpened(const String8&) {}

// The callback is dropped without a call: with this version OpenNamedTab reaches its callback only
// for a tab that is already registered.
bool UserInterface::OpenTabOfType(int, TabCallback) { return false; }

GamesTab* UserInterface::NewMatchingTab() { return nullptr; }

GamesArray* UserInterface::LibraryForKind(int, int) { return nullptr; }

void UserInterface::SetFullScreen(GamesTab*, bool) {}

bool UserInterface::IsFullScreen(GamesTab*) { return false; }

void UserInterface::SetToolbarShown(GamesTab*, bool) {}

bool UserInterface::IsToolbarShown(GamesTab*) { return false; }

// m_started is private, so an override that doesn't call this version leaves HasStarted false.
void UserInterface::StartUp() { m_started = true; }

void UserInterface::ComputeHint(GamesTab*) {}

void UserInterface::PlayOneMove(GamesTab*, int) {}

// 2 works as "not agreed": AnswerRevertFile reloads for 1 alone, and AnswerMaxWidth stores a
// negative width for everything but 1.
int UserInterface::Ask(Frame*, const PendingAlert&) { return 2; }

void UserInterface::PlaySound(int kind) {
    // The general switch silences every kind, whatever the two options below say.
    if (GetIntOption(kOptSoundEffects) == 0) return;
    bool sounds = false;
    // kSoundStep is 3 and lies inside the range 0 to 8, so it must be tested first; otherwise
    // stepping would follow the option for played moves.
    if (kind == kSoundStep) {
        sounds = GetIntOption(kOptSoundReplayMove) != 0;
    } else if (kind >= 0 && kind <= 8) {
        sounds = GetIntOption(kOptSoundPlayMove) != 0;
    }
    // Kinds such as -1 or 9 leave sounds false, so the cast sees only 0 to 8.
    if (sounds && gUIHooks != nullptr) gUIHooks->PlaySound(unsigned(kind));
}

void UserInterface::ShowNode(GamesTab*, bool) {}

void UserInterface::MouseModeChanged(GamesTab*, int, const String8&, int) {}

bool UserInterface::OpenBoardWindow(GamesTab*, Node*) { return false; }

void UserInterface::RefreshBoard(GamesTab*) {}

void UserInterface::RefreshLayout(GamesTab*) {}

void UserInterface::RefreshPane(GamesTab*, int, int) {}

void UserInterface::LayoutPanes(GamesTab*, uint64_t) {}

void UserInterface::FocusPane(GamesTab*, int) {}

bool UserInterface::IsPaneFocused(GamesTab*, int) { return false; }

bool UserInterface::IsPaneVisible(GamesTab*, int) { return false; }

void UserInterface::SetDocumentDirty(GamesTab*, bool) {}

bool UserInterface::SaveFile(GamesTab*, int) { return false; }

void UserInterface::AfterCommand() {}

void UserInterface::OpenURL(const String8&) {}

// Empties the caller's vector, so frames left from an earlier call are not taken for an answer.
void UserInterface::GetFrames(std::vector<Frame*>& frames) { frames.clear(); }

void UserInterface::ShowHelp() {}

void UserInterface::SetClipboardText(const String8& text) {
    if (gUIHooks != nullptr) gUIHooks->SetClipboardText(text);
}

bool UserInterface::GetClipboardText(String8& text) {
    return gUIHooks != nullptr && gUIHooks->GetClipboardText(text);
}

void UserInterface::AfterNewGame() {}

void UserInterface::ForgetNode(Node* node) {
    // The file store hears first that the tree is reset: every tab over the node's file,
    // not only the one whose command frees it, must let go of its nodes.
    if (m_globalData != nullptr) {
        // Null stands for every tree and names no single one to report, so the store is notified
        // only for a real node.
        if (node != nullptr) m_globalData->Tabs().Store().NotifyTreeReset(node);
        for (int type : {kTabLibrary, kTabMatching}) {
            GamesTab* tab = m_globalData->Tabs().TabOfType(type);
            // Passing the root lets the caller name the tree by any of its nodes; null is handed
            // on as null.
            if (tab != nullptr) tab->Record().ForgetNodesIn(node != nullptr ? node->Root() : nullptr);
        }
    }
    // Runs even without global data, and for every tree, not just the one the pending moves came
    // from.
    ClearPendingMoves();
}

void UserInterface::ForgetTab(GamesTab*) {}

void UserInterface::AddPlayerFactory(std::unique_ptr<PlayerFactory> factory) {
    // Null is refused here, which lets the lookups below call each factory without a test.
    if (factory != nullptr) m_playerFactories.push_back(std::move(factory));
}

void UserInterface::AddProgramPlayerFactories() {
    // Order matters: when both factories know a kind or a name, the plain one answers.
    AddPlayerFactory(std::make_unique<PlayerFactory>());
    AddPlayerFactory(std::make_unique<KovaldiPlayerFactory>());
}

bool UserInterface::PlayerNameForKind(int kind, bool listedKindsOnly, String8& name) {
    for (const auto& factory : m_playerFactories) {
        // A factory that doesn't list the kind is passed over before it is asked for a name; later
        // ones still get their turn.
        if (listedKindsOnly && !factory->IsListedKind(kind)) continue;
        if (factory->GetKindName(kind, name)) return true;
    }
    return false;
}

int UserInterface::PlayerKindForName(const String8& name) {
    for (const auto& factory : m_playerFactories) {
        // Set anew for each factory, so a value written by one that then answers false can't leak
        // into the next.
        int kind = 0;
        if (factory->ParseKindName(name, kind)) return kind;
    }
    return 0;
}

void UserInterface::ClearPendingMoves() {
    // Just the lists are emptied. The move number and the flag keep their last values, so they
    // don't tell whether moves are pending.
    m_pendingMoves.Clear();
    m_secondPendingMoves.Clear();
}

void UserInterface::SetPendingMoves(int moveNumber, bool flag, const List& moves) {
    m_pendingMoveNumber = moveNumber;
    m_pendingFlag = flag;
    m_pendingMoves.Assign(moves);
}
