#pragma once
// The user-interface model as the application starts it, without the application: the
// recording hooks, options, properties and board tables, a translator, the global data
// and then the recording user interface. Tabs made by the fixture are deleted before the
// interface, the interface before the global data, and the game trees last.
//
// ProbeCmd is a command whose answers a test sets and whose calls go to a shared log;
// ProbeTab a games tab that logs the hooks the user interface calls on it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/hash_code.h"
#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/games_tab.h"
#include "core/command/global_data.h"
#include "core/collection/game_filter.h"
#include "core/settings/alert_queue.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "platform/text_hooks_linux.h"
#include "record/record_test_support.h"
#include "support/recording_hooks.h"
#include "support/recording_user_interface.h"
#include "support/scoped_translator.h"

using CallLog = std::vector<std::string>;

class ProbeCmd : public Command {
public:
    ProbeCmd(GamesTab* tab, uint32_t flags, CallLog* log, std::string name = "ProbeCmd")
        : Command(tab, flags), m_log(log), m_name(std::move(name)) {}
    ~ProbeCmd() override { Note("~"); }

    bool Perform() override {
        Note("Perform");
        if (throwsInPerform) throw std::runtime_error("perform");
        if (onPerform) onPerform();
        return performAnswer;
    }
    bool IsEnabled() override {
        Note("IsEnabled");
        if (throwsInEnabled) throw std::runtime_error("enabled");
        return enabled;
    }
    bool IsChecked() override {
        Note("IsChecked");
        if (throwsInChecked) throw std::runtime_error("checked");
        return checked;
    }
    bool KeepsAutoReplay() const override { return keepsAutoReplay; }
    bool ChangesGameInPlay() const override { return changesGame; }
    void PrepareTab(bool* browsing) override {
        Note("PrepareTab");
        if (!keepsBrowsing) Command::PrepareTab(browsing);
    }
    void GetName(String8& name) const override { name.AssignText(m_name.c_str()); }

    bool performAnswer = true;
    bool enabled = true;
    bool checked = false;
    bool keepsAutoReplay = false;
    bool keepsBrowsing = false;
    bool changesGame = false;
    bool throwsInPerform = false;
    bool throwsInEnabled = false;
    bool throwsInChecked = false;
    std::function<void()> onPerform;

private:
    void Note(const char* call) const {
        if (m_log != nullptr) m_log->push_back(m_name + "." + call);
    }
    CallLog* m_log;
    std::string m_name;
};

class ProbeTab : public GamesTab {
public:
    ProbeTab(int type, CallLog* log, bool solving = false)
        : GamesTab(type, type != kTabMatching), m_log(log), m_solving(solving) {}
    ~ProbeTab() override {
        if (deleted != nullptr) *deleted = true;
    }

    void UpdateGamesList() override {
        if (m_log != nullptr) m_log->push_back("UpdateGamesList");
        GamesTab::UpdateGamesList();
    }
    bool IsSolving() const override { return m_solving; }
    void SetSolving(bool on) override { m_solving = on; }
    bool SetFilterFromText(const String8& text) override;
    void TranslateFilterNames(int previousLanguage) override {
        if (m_log != nullptr) m_log->push_back("TranslateFilterNames " + std::to_string(previousLanguage));
    }

    bool* deleted = nullptr;  // set when the tab is destroyed
    int filterTexts = 0;      // SetFilterFromText calls

private:
    CallLog* m_log;
    bool m_solving;
    std::unique_ptr<GameFilter> m_filter;
};

// Passes the games whose GN contains the text; an empty text passes every game.
class NameFilter : public GameFilter {
public:
    explicit NameFilter(std::string text) : m_text(std::move(text)) {}
    GameFilter* Clone() const override { return new NameFilter(m_text); }
    bool Accepts(const Node* root) const override {
        if (m_text.empty()) return true;
        String8 name;
        root->GetText(kIdGN, name);
        return std::string(name.Text()).find(m_text) != std::string::npos;
    }
    bool IsNarrowingOf(const GameFilter&) const override { return false; }

private:
    std::string m_text;
};

inline bool ProbeTab::SetFilterFromText(const String8& text) {
    ++filterTexts;
    m_filter = std::make_unique<NameFilter>(text.Text());
    Games().SetFilter(m_filter.get());
    return true;
}

inline void StartBoardTablesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
    });
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardTablesOnce();
        EnsurePropertiesRegistered();
        options.Register();
        ClearAlerts();
        ClearContextPoint();
        global = std::make_unique<KvGlobalData>();
        ui = std::make_unique<RecordingUserInterface>(global.get());
    }
    void TearDown() override {
        tabs.clear();
        ui.reset();
        global.reset();
        record_test::FreeGames(trees);
        ClearAlerts();
        ClearContextPoint();
    }

    // A tab owned by the fixture, named in the interface's log.
    ProbeTab* NewTab(int type = kTabGames, bool solving = false, const char* name = "tab") {
        tabs.push_back(std::make_unique<ProbeTab>(type, &log, solving));
        ui->tabNames[tabs.back().get()] = name;
        return tabs.back().get();
    }
    // Loads the games of an SGF text into the tab; the fixture frees the trees.
    void Load(GamesTab* tab, const std::string& sgf) {
        std::vector<Node*> read = record_test::ReadText(sgf);
        ASSERT_FALSE(read.empty()) << sgf;
        ListOf<Node> roots;
        for (Node* root : read) {
            roots.Append(root);
            trees.push_back(root);
        }
        tab->Record().LoadGames(roots, false, false);
    }
    // The texts of the error reports waiting, emptying the queue.
    std::vector<std::string> TakeAlerts(std::vector<int>* textIds = nullptr) {
        std::vector<std::string> texts;
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            texts.push_back(alert.text.Text());
            if (textIds != nullptr) textIds->push_back(alert.textId);
            RemoveFirstAlert();
        }
        return texts;
    }

    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks uiHooks;
    TextHooksLinux text;
    Options options;
    ScopedTranslator translator;
    std::unique_ptr<KvGlobalData> global;
    std::unique_ptr<RecordingUserInterface> ui;
    std::vector<Node*> trees;
    CallLog log;
    std::vector<std::unique_ptr<ProbeTab>> tabs;  // before the interface goes
};
