/*
 * Looks up a fallback text by its id in a fixed table compiled into the program. One id is
 * answered from the caller's English text for 3543 instead of the table. The result is false when
 * there is no fallback, and out is then left untouched.
 */
#include "core/settings/translator.h"

namespace {

struct BuiltInText {
    int id;
    const char* text;
};

// Stand-ins for ids the translation file lacks, ascending by id.
constexpr BuiltInText kBuiltInTexts[] = {
    {73, "Kovaldi"},
    {128, "Kovaldi"},
    {288, "More"},
    {381, "Baskerville"},
    {382, "Hoefler Text"},
    {383, "Georgia"},
    {384, "Helvetica"},
    {385, "Palatino"},
    {386, "Times New Roman"},
    {387, "Verdana"},
    {388, "Cochin"},
    {389, "Iowan"},
    {390, "Gill Sans"},
    {607, "This version of Kovaldi doesn't support this feature yet."},
    {1010, "https://kovaldi.example"},
    {1011, "The Kovaldi developers"},
    {1013, "The Kovaldi testers"},
    {1015, "The Kovaldi translators"},
    {1021, "Kovaldi website"},
    {1024, "Game records \xC2\xA9 their publishers, used under licence"},
    {1512, "TODO: 1512"},
    {1650, "IDC_OPT_TOOLBAR"},
    {1974, "Folder:"},
    {1976, "Version:"},
    {1978, "Final release with game statistics"},
    {1979, "TMX file:"},
    {2448, "French"},
    {2449, "The Kovaldi translators"},
    {2462, "Russian"},
    {2463, "The Kovaldi translators"},
    {2465, "German"},
    {2466, "The Kovaldi translators"},
    {2467, "Polish"},
    {2468, "The Kovaldi translators"},
    {3012, "Your name"},
    {3067, "Black to play"},
    {3068, "White to play"},
    {3069, " at "},
    {3235, "File Offset"},
    {3900, "Debug"},
    {4060, "Engine"},
    {4283, "Center Navigation"},
    {4549, "Status Bar"},
};

// This id is handled before the table is searched, so an entry for it in the table would never be
// reached.
constexpr int kCopiesEnglishOf3543 = 1704;

}  // namespace

bool GetBuiltInText(int id, const String8& englishOf3543, String8& out) {
    if (id == kCopiesEnglishOf3543) {
        // Nothing to copy yet: the id then has no stand-in and shows "TODO: 1704".
        if (englishOf3543.IsEmpty()) return false;
        out = englishOf3543;
        return true;
    }
    for (const BuiltInText& b : kBuiltInTexts) {
        if (b.id == id) {
            out.AssignText(b.text);
            return true;
        }
        // The early stop relies on the ascending order: a search for 100 ends at 128. An entry
        // placed after a greater id would not be found, so new ones must go in at their sorted
        // position.
        if (b.id > id) break;
    }
    return false;
}
