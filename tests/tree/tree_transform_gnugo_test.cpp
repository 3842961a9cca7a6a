// Transformed games checked by another program: seeded games of the real corpus are
// turned and mirrored eight ways and colour-swapped, saved, and loaded into GNU Go over
// GTP; the stones GNU Go lists are the original game's final stones, moved by the same
// symmetry (and of the other colour after the swap).

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/gtp_process.h"
#include "core/board/point_text.h"
#include "core/tree/board_transform.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

const char* const kGnuGo = "/usr/games/gnugo";
constexpr int kGamesWanted = 12;

using Stones = std::vector<Point>;

class TransformGnuGoTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        engine = std::make_unique<GtpProcess>(std::vector<std::string>{kGnuGo, "--mode", "gtp", "--level", "0"});
        ASSERT_TRUE(engine->IsRunning()) << kGnuGo;
    }

    // Loads the game as a file into GNU Go; false when GNU Go refuses it.
    bool Load(Node* root, const char* name) {
        std::string path = folder.Write(name, record_test::WriteText(root));
        return engine->Ask("loadsgf " + path).ok;
    }
    // The stones GNU Go holds of a colour.
    Stones Listed(const char* color, int size) {
        GtpProcess::Response response = engine->Ask(std::string("list_stones ") + color);
        EXPECT_TRUE(response.ok) << response.text;
        Stones stones;
        std::istringstream words(response.text);
        for (std::string word; words >> word;) {
            Point p = ParsePoint(String8(word.c_str()), size, nullptr, true, false);
            EXPECT_TRUE(IsOnBoard(p, size)) << word;
            stones.push_back(p);
        }
        std::sort(stones.begin(), stones.end());
        return stones;
    }
    static Stones Mapped(const Stones& stones, const BoardTransform& t) {
        Stones out;
        for (Point p : stones) out.push_back(t.Apply(p));
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<GtpProcess> engine;
    TempFolder folder;
};

TEST_F(TransformGnuGoTest, GnuGoFindsTheStonesMovedAndSwapped) {
    std::vector<std::string> files = record_test::CorpusFiles();
    ASSERT_GE(files.size(), 600u) << "KV_SGF_CORPUS is not set or the corpus is incomplete";
    std::shuffle(files.begin(), files.end(), std::mt19937(31));
    int checked = 0;
    int refused = 0;
    for (const std::string& path : files) {
        if (checked == kGamesWanted) break;
        std::vector<Node*> read = record_test::ReadFile(path);
        games.insert(games.end(), read.begin(), read.end());
        if (read.empty()) continue;
        Node* root = read[0];
        int size = root->BoardSize();
        if (size < 9 || root->GetInt(kIdSZ) > 19 || root->Step(kStepEndOfMainLine)->MoveNumber(false, false) < 20) {
            continue;
        }
        SCOPED_TRACE(path);
        if (!Load(root, "original.sgf")) {
            ++refused;
            continue;
        }
        Stones black = Listed("black", size);
        Stones white = Listed("white", size);
        ASSERT_FALSE(black.empty() && white.empty());
        for (int index = 0; index < 8; ++index) {
            SCOPED_TRACE(index);
            BoardTransform t = BoardTransform::Rotation(index, size);
            Node* copy = root->CopyTree();
            games.push_back(copy);
            copy->TransformTree(t);
            ASSERT_TRUE(Load(copy, "turned.sgf"));
            EXPECT_EQ(Listed("black", size), Mapped(black, t));
            EXPECT_EQ(Listed("white", size), Mapped(white, t));
        }
        Node* swapped = root->CopyTree();
        games.push_back(swapped);
        swapped->SwapColorsInTree();
        ASSERT_TRUE(Load(swapped, "swapped.sgf"));
        EXPECT_EQ(Listed("black", size), white);
        EXPECT_EQ(Listed("white", size), black);
        ++checked;
    }
    EXPECT_EQ(checked, kGamesWanted);
    EXPECT_LT(refused, kGamesWanted);
}

}  // namespace
