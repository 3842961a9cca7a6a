#pragma once
// A game record on a 19-line board over an owning games array, loaded from SGF texts.
// The record tells the games array's observers of every current node as a record that
// plays games does, and counts how often it was told to show a node. Nodes are named
// by their path texts ("0" the root, "0+3" three first sons down, "0+1#2" the second son
// of the first son).

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "core/tree/step_direction.h"
#include "platform/text_hooks_linux.h"
#include "core/record/node_execution.h"
#include "record/record_test_support.h"
#include "support/recording_hooks.h"

class ShowingRecord : public GameRecord {
public:
    using GameRecord::GameRecord;
    void NotifyCurrentNode() override {
        ++notices;
        if (IndexSync() && Games() != nullptr) Games()->NotifyCurrentNodeChanged(CurrentNode());
    }
    int notices = 0;
};

// The whole position of a board as text: every point, the side to play, prisoners, the
// ko point and the hash.
inline std::string Position(const GoBoard& board) {
    std::string text;
    for (int row = 1; row <= board.boardSize; ++row) {
        for (int column = 1; column <= board.boardSize; ++column) {
            int state = board.pointState[(row - 1) * 20 + column] & 3;
            text += ".XO"[state];
        }
        text += '\n';
    }
    text += "to play " + std::to_string(board.toPlay) + ", captured " + std::to_string(board.numCaptured[0]) + "/" +
            std::to_string(board.numCaptured[1]) + ", ko " + std::to_string(board.koPoint) + ", hash " +
            std::to_string(board.hashCode.m_code1) + ":" + std::to_string(board.hashCode.m_code2) + ", size " +
            std::to_string(board.boardSize);
    return text;
}

// Every node of every visible game, in tree order.
inline std::vector<Node*> AllNodes(GamesArray& games) {
    std::vector<Node*> nodes;
    for (int g = 0; g < games.VisibleCount(); ++g) {
        Node* root = games.At(g)->Root();
        Node* node = root;
        do {
            nodes.push_back(node);
            node = node->Step(kStepNextInTree);
        } while (node != root);
    }
    return nodes;
}

// The board tables every board needs, made once per test program.
inline void StartBoardTables() {
    static std::once_flag once;
    std::call_once(once, [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        InitHashCodeTables();
    });
}

class GameRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardTables();
        EnsurePropertiesRegistered();
        options.Register();
        ClearAlerts();
        boardOwner = std::make_unique<GoBoard>(GoBoardParam());
        record = std::make_unique<ShowingRecord>(boardOwner.get(), &games);
    }
    void TearDown() override {
        record.reset();
        ClearAlerts();
    }

    // Reads the games of an SGF text and loads them into the record.
    void Load(const std::string& sgf) {
        std::vector<Node*> read = record_test::ReadText(sgf);
        ASSERT_FALSE(read.empty()) << sgf;
        ListOf<Node> roots;
        for (Node* root : read) roots.Append(root);
        record->LoadGames(roots, false, false);
    }
    // A node of a visible game by its path text.
    Node* At(int game, const char* path) {
        Node* node = games.At(game)->Root()->FromPathText(String8(path));
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    Node* At(const char* path) { return At(0, path); }
    void Select(Node* node) { record->SelectNode(node, true, -1); }
    // The position a record reaches when it goes to the node from the empty board.
    std::string FreshPosition(Node* node) {
        GoBoard fresh{GoBoardParam()};
        GameRecord replay(&fresh);
        replay.SelectNode(node, false, -1);
        return Position(fresh);
    }
    std::string PathOf(const Node* node) {
        String8 text;
        node->PathText(text);
        return text.Text();
    }
    // The operation names of the error reports waiting.
    // The failures reported, by name. The warning that a record is damaged (real records
    // have moves onto stones) is taken out of the queue but is no failure.
    std::vector<std::string> Reports() {
        std::vector<std::string> names;
        PendingAlert alert;
        while (TakeNextAlert(alert)) {
            if (alert.textId == kOccupiedPointAlert) {
                RemoveFirstAlert();
                continue;
            }
            std::string text = alert.text.Text();
            names.push_back(text.substr(text.find(' ') + 1));
            RemoveFirstAlert();
        }
        return names;
    }

    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    TextHooksLinux text;
    Options options;
    GamesArray games{true};
    std::unique_ptr<GoBoard> boardOwner;
    std::unique_ptr<ShowingRecord> record;
    GoBoard& Board() { return *boardOwner; }
};
