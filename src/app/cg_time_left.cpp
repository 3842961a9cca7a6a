/*
 * Makes a clock command for one colour only to read its text and shows that in the label.
 */
#include "app/cg_time_left.h"

#include "core/command/games_tab.h"
#include "core/command/play_commands.h"
#include "core/command/user_interface.h"
#include "kit/string_bridge.h"

namespace {

constexpr double kClockFontSize = 16;

}  // namespace

CgTimeLeft::CgTimeLeft(QWidget* parent) : CgBarLabel(kClockFontSize, false, parent) {}

void CgTimeLeft::setTimeLeftForTab(GamesTab* tab, int color) {
    if (tab == nullptr) {
        setText(QString());
        return;
    }
    SetTimeLeftCmd command(tab, 0, color, 0, 0, 0, 0, true);
    String8 text;
    // The text comes through the tab's interface when it has one, otherwise straight from the
    // command.
    if (tab->Interface() != nullptr) {
        tab->Interface()->CommandText(&command, true, text);
    } else {
        command.GetText(true, text);
    }
    const QString shown = QStringFromString8(text);
    if (shown != this->text()) setText(shown);
    update();
}
