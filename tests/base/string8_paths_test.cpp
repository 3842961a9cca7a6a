/*
 * Checks the String8 calls that build and take apart file paths: cleaning a file name, joining a
 * folder and a component, swapping an extension and taking the last component. Each test runs a
 * table of texts through one call. The calls work on the text alone, with "/" as the separator,
 * and no file is touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/string8.h"
#include "support/string8_text.h"

namespace {

TEST(String8Paths, MakeFileNameSafe) {
    struct Case { const char* name; std::string text; std::string result; bool changed; };
    // Replacement goes byte by byte, so the length stays the same. The check for an empty or
    // dots-only name comes after it, which is why "./" ends as "._" and not as "_".
    const Case cases[] = {
        {"player names with / and :", "Cho/Chikun: Meijin", "Cho_Chikun_ Meijin", true},
        {"all sixteen", "?[]/\\=^|+<>:;\",*", "________________", true},
        {"nothing to replace", "Honinbo 2024 (final).sgf", "Honinbo 2024 (final).sgf", false},
        {"control bytes", std::string("a\tb\nc\x01\x1f\x7f", 8), "a_b_c___", true},
        {"an embedded zero byte", std::string("a\0b", 3), "a_b", true},
        {"bytes of UTF-8 stay", "\xe7\xa7\x80\xe6\xa0\x84", "\xe7\xa7\x80\xe6\xa0\x84", false},
        {"empty text", "", "_", true},
        {"one dot", ".", "_", true},
        {"two dots", "..", "_", true},
        {"dots after replacing", "./", "._", true},
        {"a hidden name stays", ".hidden", ".hidden", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String8 text;
        // The length is passed along so that the embedded zero byte reaches the text; a plain C
        // string would end at "a".
        text.AssignChars(c.text.data(), int(c.text.size()));
        EXPECT_EQ(text.MakeFileNameSafe(), c.changed);
        EXPECT_EQ(Str(text), c.result);
    }
}

TEST(String8Paths, AppendPathComponent) {
    struct Case { const char* folder; const char* component; const char* result; };
    // A separator is added only if the folder is not empty and does not already end with one.
    const Case cases[] = {
        {"", "a.sgf", "a.sgf"},
        {"/home/go", "a.sgf", "/home/go/a.sgf"},
        {"/home/go/", "a.sgf", "/home/go/a.sgf"},
        {"/", "etc", "/etc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        String8 text(c.folder);
        text.AppendPathComponent(String8(c.component));
        EXPECT_EQ(Str(text), c.result);
    }
}

TEST(String8Paths, ReplaceExtension) {
    struct Case { const char* path; const char* result; };
    // The extension starts at the last dot of the whole path; without a dot, one is added together
    // with the extension.
    const Case cases[] = {
        {"games/a.sgf", "games/a.ugf"},
        {"games/a", "games/a.ugf"},
        {"games/a.", "games/a.ugf"},
        {"a.tar.gz", "a.tar.ugf"},
        // A dot in a folder name counts when the file name has none.
        {"my.games/a", "my.ugf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        String8 text(c.path);
        text.ReplaceExtension(String8("ugf"));
        EXPECT_EQ(Str(text), c.result);
    }
}

TEST(String8Paths, GetLastPathComponent) {
    struct Case { const char* path; const char* last; };
    const Case cases[] = {
        {"/a/b/c.sgf", "c.sgf"}, {"c.sgf", "c.sgf"}, {"/a/b/", ""}, {"", ""}, {"/x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        String8 path(c.path), out("stale");
        path.GetLastPathComponent(out);
        EXPECT_EQ(Str(out), c.last);
        // Here the output is the source itself, so the method must cope with overwriting the text
        // it reads from.
        path.GetLastPathComponent(path);
        EXPECT_EQ(Str(path), c.last);
    }
    EXPECT_EQ(PathSeparator(), '/');
}

}  // namespace
