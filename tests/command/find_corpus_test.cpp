// Real games in one tab: the matches FindAllCmd collects for a comment text and for a
// property equal an independent walk over the trees, and stepping through them with find
// again forward and then backward visits the same nodes in reverse.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "command/command_fixture.h"
#include "core/command/find_commands.h"
#include "core/record/find_settings.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "support/temp_folder.h"

namespace {

constexpr size_t kFindCorpusFiles = 12;
constexpr size_t kMaxSteps = 3000;

std::string LowerCase(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every node of the tree, in pre-order (a node, then its sons' subtrees in order).
void PreOrder(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) PreOrder(son, out);
}

class FindCorpus : public CommandTest {
protected:
    void TearDown() override {
        if (matching != nullptr) global->Tabs().Remove(matching);
        CommandTest::TearDown();
    }
    // A tab over the first corpus files; none when the corpus is not there.
    GamesTab* CorpusTab() {
        GamesTab* tab = NewTab();
        size_t added = 0;
        for (const std::string& path : record_test::CorpusFiles()) {
            if (added == kFindCorpusFiles) break;
            if (tab->Files().AddFile(String8(path.c_str()), nullptr, true) >= 0) ++added;
        }
        if (added == 0) return nullptr;
        tab->GoToNode(tab->Games().At(0)->Root(), true, 0);
        return tab;
    }
    // The nodes of every visible game in list order.
    static std::vector<Node*> AllNodes(GamesTab* tab) {
        std::vector<Node*> nodes;
        for (int i = 0; i < tab->Games().VisibleCount(); ++i) PreOrder(tab->Games().At(i)->Root(), nodes);
        return nodes;
    }
    std::vector<Node*> FindAll(GamesTab* tab) {
        if (matching == nullptr) {
            matching = GameTabs::CreateTab(kTabMatching);
            global->Tabs().Add(matching);
        }
        matching->Games().Clear();
        EXPECT_TRUE(ui->PerformCommandId(4195, tab, false));
        std::vector<Node*> found;
        for (int i = 0; i < matching->Games().Count(); ++i) found.push_back(matching->Games().At(i));
        return found;
    }
    // Find again in one direction from the first game's root until a node comes back.
    std::vector<Node*> StepThrough(GamesTab* tab, int id, Node* from) {
        tab->GoToNode(from, true, -1);
        std::vector<Node*> visited;
        while (visited.size() < kMaxSteps && ui->PerformCommandId(id, tab, false)) {
            Node* now = tab->Record().CurrentNode();
            if (!visited.empty() && now == visited.front()) break;
            visited.push_back(now);
        }
        return visited;
    }

    GamesTab* matching = nullptr;
};

}  // namespace

TEST_F(FindCorpus, FindAllAndFindAgainAgreeWithAWalkOverTheTrees) {
    GamesTab* tab = CorpusTab();
    if (tab == nullptr) GTEST_SKIP() << "no corpus (scripts/fetch-sgf-corpus)";
    SetIntOption(kOptFindInRange, 0);
    SetIntOption(kOptFindOnMainLine, 0);
    SetIntOption(kOptFindInVariations, 0);
    const std::vector<Node*> nodes = AllNodes(tab);
    ASSERT_GT(nodes.size(), 1000u);

    struct Case {
        const char* name;
        int propertyId;
        const char* text;
    };
    const Case cases[] = {
        {"comment text", FindSpec::kTextSearchId, "ko"},
        {"comment property", kIdC, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FindSpec spec;
        spec.propertyId = c.propertyId;
        spec.text = String8(c.text);
        tab->SetSearchCriteria(spec, nullptr, FindScope());
        SetIntOption(kOptFindAllGames, 1);
        std::vector<Node*> expected;
        for (Node* node : nodes) {
            String8 comment;
            const bool hasComment = node->GetText(kIdC, comment);
            const bool match = c.propertyId == kIdC
                                   ? hasComment
                                   : hasComment && LowerCase(comment.Text()).find(c.text) != std::string::npos;
            // A root also matches by its game information; those come from the walk below.
            if (match || (node->IsRoot() && c.propertyId != kIdC && node->ContainsText(c.text, false))) {
                expected.push_back(node);
            }
        }
        ASSERT_GT(expected.size(), 5u);
        tab->GoToNode(nodes.front(), true, 0);
        EXPECT_EQ(FindAll(tab), expected);

        // Forward from the first root: every match once, the root itself last.
        std::vector<Node*> forward = StepThrough(tab, 4097, nodes.front());
        std::vector<Node*> inOrder = expected;
        if (!inOrder.empty() && inOrder.front() == nodes.front()) std::rotate(inOrder.begin(), inOrder.begin() + 1, inOrder.end());
        EXPECT_EQ(forward, inOrder);
        ASSERT_FALSE(forward.empty());
        // Backward from the last match: the same nodes the other way round.
        std::vector<Node*> backward = StepThrough(tab, 4096, forward.back());
        std::vector<Node*> reversed(forward.rbegin() + 1, forward.rend());
        reversed.push_back(forward.back());
        EXPECT_EQ(backward, reversed);
    }
}
