#include "core/command/command_families.h"

#include "core/command/annotation_commands.h"
#include "core/command/book_settings_commands.h"
#include "core/command/command_factory.h"
#include "core/command/copy_commands.h"
#include "core/command/diagram_commands.h"
#include "core/command/display_commands.h"
#include "core/command/filter_commands.h"
#include "core/command/game_list_commands.h"
#include "core/command/guess_commands.h"
#include "core/command/help_commands.h"
#include "core/command/library_commands.h"
#include "core/command/mark_commands.h"
#include "core/command/navigation_commands.h"
#include "core/command/option_on_off_cmd.h"
#include "core/command/player_name_commands.h"
#include "core/command/new_game_command.h"
#include "core/command/new_game_settings_commands.h"
#include "core/command/performance_check_command.h"
#include "core/command/platform_commands.h"
#include "core/command/play_commands.h"
#include "core/command/prisoners_command.h"
#include "core/command/problem_commands.h"
#include "core/command/scoring_commands.h"
#include "core/command/settings_commands.h"
#include "core/command/toolbar_title_commands.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/tree_view_commands.h"

void RegisterCommandFamilies() {
    // One call per family of command classes, each in the family's own files.
    RegisterMoveCommands();
    RegisterGameListCommands();
    RegisterPlayCommands();
    RegisterScoringCommands();
    RegisterDiagramCommands();
    RegisterProblemCommands();
    RegisterTreeEditingCommands();
    RegisterLibraryCommands();
    // Option toggles.
    RegisterOptionToggleCommands();
    // Marks, labels, set-up and annotations.
    RegisterMarkCommands();
    RegisterAnnotationCommands();
    // The player bar's texts.
    RegisterPrisonersCommand();
    RegisterPlayerNameCommands();
    // New games and guess mode.
    RegisterNewGameCommands();
    RegisterGuessCommands();
    // The players filters of the lists.
    RegisterFilterCommands();
    // The clipboard texts of the Edit menu.
    RegisterCopyCommands();
    // Settings, help and language.
    RegisterSettingsCommands();
    RegisterNewGameSettingsCommands();
    RegisterBookSettingsCommands();
    RegisterHelpCommands();
    // Display, panes and the tree view.
    RegisterDisplayCommands();
    RegisterTreeViewCommands();
    RegisterToolbarTitleCommands();
    // Windows, toolbar, focus and the dialogs of the platform.
    RegisterPlatformCommands();
    RegisterPerformanceCheckCommand();
}
