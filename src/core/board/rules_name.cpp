// The names of the rule sets as the user sees them.

#include "core/base/string8.h"
#include "core/board/go_board_param.h"
#include "core/settings/text_lookup.h"

// Three names come from the language texts and the others are fixed strings. Every branch replaces
// the old content, and a rules type without a case of its own is shown as "Simple".
void RulesName(int rulesType, String8& text) {
    switch (rulesType) {
        case Rules::japanese: text = GetLangText(82); break;
        case Rules::chinese: text.AssignText("Chinese"); break;
        case Rules::agaTerr: text = GetLangText(81); break;
        case Rules::agaArea: text = GetLangText(80); break;
        case Rules::ing: text.AssignText("GOE"); break;
        case Rules::igs: text.AssignText("IGS"); break;
        case Rules::nz: text.AssignText("NZ"); break;
        default: text.AssignText("Simple"); break;
    }
}
