// Reading a game's header allocates nothing: the games list reads header fields of
// thousands of roots while it sorts and draws.

#include <gtest/gtest.h>

#include "core/settings/game_info_dictionary.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "support/allocation_count.h"

namespace {

TEST(GameInfoAllocations, ReadingAHeaderAllocatesNothing) {
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    GameInfoNode* root = GameInfoNode::New();
    root->SetText(kIdPB, String8("Honinbo Shusaku"));
    root->SetText(kIdPW, String8("Inoue Gennan"));
    root->SetText(kIdDT, String8("1846-09-11"));
    root->SetText(kIdRE, String8("B+2"));
    root->SetText(kIdGN, String8("Ear-reddening"));
    root->SetInt(kIdNM, 325);
    // Texts up to 17 bytes fit the answer's own buffer.
    String8 text;

    AllocationCount count;
    int sum = 0;
    bool all = true;
    for (int id : {kIdPB, kIdPW, kIdDT, kIdRE, kIdGN}) {
        all = root->GetText(id, text) && all;
        sum += text.Length();
        all = root->HasProperty(id) && all;
    }
    sum += root->GetInt(kIdSZ) + root->GetInt(kIdNM) + root->GetInt(kIdHA) + root->GetInt(kIdKM);
    all = root->HasProperty(kIdWinnerColumn) && all;
    all = root->GetText(kIdResultMarginColumn, text) && all;
    long allocations = count.Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(all);
    EXPECT_GT(sum, 0);
    root->DeleteGameTree();
}

TEST(GameInfoAllocations, LongTextsReuseTheAnswersBuffer) {
    EnsurePropertiesRegistered();
    EnsureGameInfoStore();
    GameInfoNode* root = GameInfoNode::New();
    root->SetText(kIdEV, String8("The 3rd Castle Game in front of the Shogun, first round"));
    root->SetText(kIdPC, String8("Edo Castle, in the presence of the Shogun"));
    String8 text;
    text.Reserve(200, 0);  // a games list reads every row into one text

    AllocationCount count;
    bool all = root->GetText(kIdEV, text);
    all = root->GetText(kIdPC, text) && all;
    long allocations = count.Stop();

    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(all);
    EXPECT_TRUE(text.EqualsText("Edo Castle, in the presence of the Shogun"));
    root->DeleteGameTree();
}

}  // namespace
