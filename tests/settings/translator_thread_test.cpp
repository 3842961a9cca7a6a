#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/settings/text_lookup.h"
#include "support/scoped_translator.h"

namespace {
constexpr int kThreads = 4;
}

// Threads look up the same missing ids and built-in texts while the main thread stores
// texts: every thread sees one text per id and the stored fallbacks agree.
TEST(TranslatorThreads, ConcurrentLookupsAndStores) {
    ScopedTranslator t;
    t->SetText(1, String8("Eins"), kLanguageGerman);  // German has a table
    std::atomic<bool> mismatch{false};
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        threads.emplace_back([&mismatch] {
            for (int round = 0; round < 3; ++round) {
                for (int id = 5000; id < 5200; ++id) {  // no built-in texts here
                    String8 text = GetLangText(id);
                    String8 expected("TODO: ");
                    expected.AppendInt(id);
                    if (text != expected) mismatch = true;
                }
                // Ids the main thread is storing: the stand-in or the stored text, never a mix.
                for (int id = 1100; id < 1300; ++id) {
                    String8 text = GetLangText(id);
                    String8 todo("TODO: ");
                    todo.AppendInt(id);
                    String8 stored("text ");
                    stored.AppendInt(id);
                    if (text != todo && text != stored) mismatch = true;
                }
                if (GetLangTextIn(128, kLanguageGerman) != String8("Kovaldi")) mismatch = true;
                if (GetLangText(3067) != String8("Black to play")) mismatch = true;
            }
        });
    }
    for (int id = 1100; id < 1300; ++id) {
        String8 text("text ");
        text.AppendInt(id);
        t->SetText(id, text, kLanguageEnglish);
        t->SetText(id, text, 12);
    }
    for (auto& th : threads) th.join();
    EXPECT_FALSE(mismatch);
    EXPECT_TRUE(t->HasText(5100, kLanguageEnglish));
    EXPECT_TRUE(t->HasText(128, kLanguageGerman));
    EXPECT_EQ(t->GetIdCount(), 200 + 200 + 1);  // the stored texts, the TODO texts and 3067
}

// Placeholders and the lookup of a language named by number go through the same path.
TEST(TranslatorThreads, PlaceholdersFromSeveralThreads) {
    ScopedTranslator t;
    t->SetText(3615, String8("to play"), kLanguageEnglish);
    std::atomic<int> resolved{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        threads.emplace_back([&resolved] {
            for (int i = 0; i < 500; ++i) {
                int color = 0;
                String8 out;
                if (ResolveTextPlaceholder(String8("bta"), kLanguageCurrent, color, out) && color == 1 &&
                    out == String8("to play")) {
                    ++resolved;
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(resolved, kThreads * 500);
}
