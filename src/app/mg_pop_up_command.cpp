/*
 * Translates between the stored new-game options and the items of a combo box, in both directions
 * and by command id. Filling appends titles and selects the stored value; saving turns the
 * selection back into a value, read from the title for players and board size and from the item's
 * position for handicap, time and rules. The order in which items are added is therefore part of
 * what gets stored. Board size and player names are written directly, the other three through
 * commands.
 */
#include "app/mg_pop_up_command.h"

#include "core/board/go_board_param.h"
#include "core/command/new_game_settings_commands.h"
#include "core/command/set_option_command.h"
#include "core/command/user_interface.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"

namespace {

constexpr int kBoardSizes[] = {6, 7, 9, 11, 13, 15, 17, 19};
constexpr int kTimePresets = 5;
constexpr int kMaxHandicap = 9;
// The presets' names have consecutive text ids: preset 0 uses 1701 and preset 4 uses 1705.
constexpr int kFirstPresetTextId = 1701;
// Both ends count, hence the + 1.
constexpr int kGTPEngineSlots = kOptGTPEngine9 - kOptGTPEngine0 + 1;
// The built-in engine's player name.
constexpr const char* kBuiltInPlayer = "Kovaldi";
// The two player names are item titles and stored values at once: saving writes the title and
// filling searches for it. Changing or translating one would leave names already stored without a
// matching item.
constexpr const char* kHumanPlayer = "Human";

QString RulesTitle(int rules) {
    String8 name;
    RulesName(rules, name);
    return QStringFromString8(name);
}

// findText gives -1 when no title matches exactly, and index -1 clears the selection.
void SelectTitle(QComboBox* popUp, const QString& title) { popUp->setCurrentIndex(popUp->findText(title)); }

}  // namespace

MgPopUpCommand::MgPopUpCommand(QWidget* parent) : QComboBox(parent) {}

QString MgPopUpCommand::stringForBoardSize(long size) {
    // The single argument replaces both %1 marks, so 13 becomes "13 x 13". Code that reads the
    // size back has to trim the blanks of the small sizes.
    return size <= 9 ? QStringLiteral("  %1 x %1").arg(size) : QStringLiteral("%1 x %1").arg(size);
}

double MgPopUpCommand::komiForHandicap(long handicap) {
    return handicap != 0 ? 0.5 : GetRealOption(kOptEvenGameKomi);
}

// An item's position differs from the rules number stored for it: position 1 stands for 4. Filling
// and saving both go through this table, which keeps them in step.
int MgPopUpCommand::rulesAtIndex(long index) {
    constexpr int kRulesOfIndex[] = {0, 4, 3, 1};
    return index >= 0 && index < 4 ? kRulesOfIndex[index] : 3;
}

QString MgPopUpCommand::stringForTimePreset(int boardSize, int preset) {
    int mainMinutes = 0, periodMoves = 0, periodMinutes = 0;
    GetTimeSettingsOption(boardSize, preset, mainMinutes, periodMoves, periodMinutes);
    // With 10, 15 and 5 the part after the name reads " (10 min + 15 / 5 min)".
    return QStringFromString8(GetLangText(kFirstPresetTextId + preset)) +
           QStringLiteral(" (%1 min + %2 / %3 min)").arg(mainMinutes).arg(periodMoves).arg(periodMinutes);
}

// Slots that are skipped leave no gap, so an item's position does not tell its slot: engines in
// slots 0 and 3 become items 2 and 3, after the two fixed players. That is why players are stored
// by name.
void MgPopUpCommand::addGTPPlayers() {
    for (int slot = 0; slot < kGTPEngineSlots; ++slot) {
        String8 name;
        if (GetGTPEngine(slot, &name, nullptr, nullptr) && !name.IsEmpty()) addItem(QStringFromString8(name));
    }
}

// Items are appended without clearing the old ones, so a second call on the same pop-up would list
// everything twice.
void MgPopUpCommand::addItemsForCmd(int commandId) {
    // Filling replaces the provisional title, even when no stored value matches an item.
    if (commandId == kBlackPlayer || commandId == kWhitePlayer || commandId == kBoardSize || commandId == kHandicap ||
        commandId == kTimeSetting || commandId == kRules) {
        setPlaceholderText(QString());
    }
    switch (commandId) {
        case kBlackPlayer:
        case kWhitePlayer:
            addItem(QString::fromLatin1(kHumanPlayer));
            addItem(QString::fromLatin1(kBuiltInPlayer));
            addGTPPlayers();
            SelectTitle(this, QStringFromString8(GetStringOption(commandId == kBlackPlayer ? kOptBlackPlayer
                                                                                            : kOptWhitePlayer)));
            // Fresh settings name nobody, and a removed engine's name no item: the pop-up
            // shows what the game would start with, a human player, and OK stores that.
            if (currentIndex() < 0) setCurrentIndex(0);
            break;
        case kBoardSize:
            for (int size : kBoardSizes) addItem(stringForBoardSize(size));
            // A stored size outside kBoardSizes, such as 10, matches no title and leaves nothing
            // selected.
            SelectTitle(this, stringForBoardSize(GetIntOption(kOptBoardSize)));
            break;
        case kHandicap: {
            UserInterface* ui = UserInterface::Default();
            // Starting at 0 without gaps makes each item's position equal its handicap, which
            // saveOptionsForCmd relies on.
            for (int handicap = 0; handicap <= kMaxHandicap; ++handicap) {
                // This command is built only for its title and is not performed; it gets the same
                // komi as the one that saves the choice.
                NewGameHandicapCmd command(nullptr, kWorksWithoutGame, handicap, komiForHandicap(handicap));
                String8 title;
                if (ui != nullptr) {
                    ui->CommandText(&command, false, title);
                } else {
                    command.GetText(false, title);
                }
                addItem(QStringFromString8(title));
            }
            // By title, as the platform's pop-up selects.
            const int stored = GetIntOption(kOptHandicap);
            SelectTitle(this, stored >= 0 && stored <= kMaxHandicap ? itemText(stored) : QString());
            break;
        }
        case kTimeSetting: {
            // The titles start from the stored board size; retitleTimeItemsForBoardSize adapts
            // them when another is chosen.
            const int size = GetIntOption(kOptBoardSize);
            for (int preset = 0; preset < kTimePresets; ++preset) addItem(stringForTimePreset(size, preset));
            const int stored = GetIntOption(kOptTimeSpeed);
            // Selected by position, since the titles change with the board size while the preset
            // number does not.
            setCurrentIndex(stored >= 0 && stored < count() ? stored : -1);
            break;
        }
        case kRules:
            for (int index = 0; index < 3; ++index) addItem(RulesTitle(rulesAtIndex(index)));
            SelectTitle(this, RulesTitle(GetIntOption(kOptRulesIndex)));
            break;
        default: break;
    }
}

void MgPopUpCommand::saveOptionsForCmd(int commandId) {
    const int index = currentIndex();
    // With nothing selected the stored option keeps its value rather than receiving -1.
    if (index < 0) return;
    UserInterface* ui = UserInterface::Default();
    switch (commandId) {
        case kBlackPlayer:
        case kWhitePlayer: {
            String8 name;
            String8FromQString(currentText(), name);
            SetStringOption(commandId == kBlackPlayer ? kOptBlackPlayer : kOptWhitePlayer, name);
            break;
        }
        case kBoardSize: {
            bool read = false;
            const int size = currentText().trimmed().section(QLatin1Char(' '), 0, 0).toInt(&read);
            if (!read) return;
            SetIntOption(kOptBoardSize, size);
            if (gOptions != nullptr) gOptions->Save();
            break;
        }
        case kHandicap: {
            // The position is the handicap, and its komi goes along: item 3 sends handicap 3 with
            // 0.5.
            NewGameHandicapCmd command(nullptr, kWorksWithoutGame, index, komiForHandicap(index));
            PerformThrough(ui, command);
            break;
        }
        case kTimeSetting: {
            SetOptionCmd command(nullptr, kWorksWithoutGame, kOptTimeSpeed, index);
            PerformThrough(ui, command);
            break;
        }
        case kRules: {
            // Stores the rules number, not the position: item 2 stores 3.
            SetOptionCmd command(nullptr, kWorksWithoutGame, kOptRulesIndex, rulesAtIndex(index));
            PerformThrough(ui, command);
            break;
        }
        default: break;
    }
}

void MgPopUpCommand::retitleTimeItemsForBoardSize(int boardSize) {
    // The bound by count() makes this do nothing on a pop-up not yet filled.
    for (int preset = 0; preset < count() && preset < kTimePresets; ++preset) {
        setItemText(preset, stringForTimePreset(boardSize, preset));
    }
}
