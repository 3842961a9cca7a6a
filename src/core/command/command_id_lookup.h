#pragma once
// Lookups from command ids to the values their commands use: library modes, walk
// directions, mouse modes, languages and list colours.

#include <cstdint>

class GamesTab;

// 337 and 4503 give 0, 4489 2, 4490 4, 4491 5, 4492 6, 4493 7, 4881 to 4884 8 to 11,
// any other id 1.
int LibraryModeForCommandId(int id);
// The step direction of a walk id; 4096 and 4097 follow option 257, 4091 and 4093 the
// tab's markup; any other id 16.
int DirectionForCommandId(GamesTab* tab, int id);
// The mouse mode of an id (4082 gives 1, 4499 and 4112 give 16, 4931 like 4106 gives 10);
// -1 for an id that sets no mouse mode.
int MouseModeForCommandId(int id);
// The id that sets a mouse mode; modes outside 1 to 18 give 4081.
int CommandIdForMouseMode(int mode);
bool IsLibraryCommandId(int id);
bool IsToolsCommandId(int id);
// The language of a language menu id; 0 for any other id.
int LanguageForCommandId(int id);

struct ListColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
};
// Ids 4702 to 4720 give a colour of their own, any other id the default colour.
ListColor ColorForCommandId(int id);
