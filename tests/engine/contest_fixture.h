#pragma once
// A game contest on a 9-line board over an owning games array, loaded from SGF texts, with
// system hooks (by default the recording hooks, whose clock the tests move), options and
// properties.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board/go_board.h"
#include "core/engine/game_contest.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "platform/text_hooks_linux.h"
#include "record/game_record_fixture.h"
#include "record/record_test_support.h"
#include "support/recording_hooks.h"

// Parameters of an even game on n lines under Japanese rules with komi 6.5.
inline GoBoardParam ParamOfSize(int n) { return GoBoardParam(n, 0, 1, CouponStack(), 6.5); }

template <class SystemHooksType>
class ContestTestOf : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardTables();
        EnsurePropertiesRegistered();
        options.Register();
        ClearAlerts();
        board = std::make_unique<GoBoard>(ParamOfSize(9));
        contest = std::make_unique<GameContest>(board.get(), &games);
    }
    void TearDown() override {
        contest.reset();
        ClearAlerts();
    }
    // Loads the games of an SGF text and goes to the end of the first one's main line.
    Node* Load(const std::string& sgf) {
        std::vector<Node*> read = record_test::ReadText(sgf);
        EXPECT_FALSE(read.empty()) << sgf;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        contest->LoadGames(roots, false, false);
        Node* node = read.front();
        while (node->FirstSon() != nullptr) node = node->FirstSon();
        contest->SelectNode(node, true, -1);
        return read.front();
    }
    static std::string Text(const Node* node, int id) {
        String8 out;
        return node->GetText(id, out) ? out.Text() : "(none)";
    }
    static int AlertCount() {
        int count = 0;
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            ++count;
            RemoveFirstAlert();
        }
        return count;
    }

    SystemHooksType system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    TextHooksLinux text;
    Options options;
    GamesArray games{true};
    std::unique_ptr<GoBoard> board;
    std::unique_ptr<GameContest> contest;
};

using ContestTest = ContestTestOf<RecordingSystemHooks>;
