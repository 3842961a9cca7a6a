#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/board/hash_code.h"
#include "core/settings/language_ids.h"
#include "core/settings/string_store.h"

namespace {

constexpr int kReaders = 3;
constexpr int kTextsPerReader = 1500;

String8 Text(const char* prefix, int n) { return String8((std::string(prefix) + std::to_string(n)).c_str()); }

}  // namespace

// Record readers on worker threads add the texts of their games (some shared between
// them) while the main thread looks texts up, reads entries and sets translations. The
// store grows several times meanwhile; every text ends up once, under one index.
TEST(StringStoreThreads, AddersAndReadersAtOnce) {
    ASSERT_TRUE(InitHashCodeTables());  // as at start-up: texts spread over the buckets
    StringStore store(256);
    int cho = store.Add(String8("Cho Chikun"));
    std::atomic<int> finished{0};
    std::atomic<bool> wrong{false};
    std::vector<std::vector<int>> shared(kReaders);
    std::vector<std::thread> threads;
    for (int r = 0; r < kReaders; ++r) {
        threads.emplace_back([&, r] {
            for (int i = 0; i < kTextsPerReader; ++i) {
                int own = store.Add(Text(("reader" + std::to_string(r) + " ").c_str(), i));
                shared[size_t(r)].push_back(store.Add(Text("shared event ", i)));
                if (store.GetEntry(own).IsEmpty()) wrong = true;
                String8 name;
                store.GetTranslationWithFallback(cho, kLanguageJapanese, name);
                if (name != String8("Cho Chikun") && name != String8("趙治勲")) wrong = true;
            }
            ++finished;
        });
    }
    int rounds = 0;
    while (finished < kReaders) {
        store.SetTranslation(cho, kLanguageJapanese, rounds % 2 ? String8("趙治勲") : String8());
        String8 shown;
        store.GetTextInLanguage(cho, kLanguageJapanese, true, shown);
        if (shown != String8("Cho Chikun") && shown != String8("趙治勲")) wrong = true;
        int count = store.Count();
        if (store.GetEntry(count - 1).IsEmpty() && count > 1) wrong = true;
        store.Find(String8("shared event 7"));
        ++rounds;
    }
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(store.Count(), 2 + kReaders * kTextsPerReader + kTextsPerReader);
    for (int i = 0; i < kTextsPerReader; ++i) {
        for (int r = 1; r < kReaders; ++r) ASSERT_EQ(shared[size_t(r)][size_t(i)], shared[0][size_t(i)]) << i;
        EXPECT_EQ(store.GetEntry(shared[0][size_t(i)]), Text("shared event ", i));
    }
}
