#include "core/command/command_families.h"

#include "core/command/command_factory.h"
#include "core/command/filter_commands.h"
#include "core/command/game_list_commands.h"
#include "core/command/library_commands.h"
#include "core/command/navigation_commands.h"
#include "core/command/play_commands.h"
#include "core/command/problem_commands.h"
#include "core/command/tree_editing_commands.h"

void RegisterCommandFamilies() {
    // One call per family of command classes, each in the family's own files.
    RegisterMoveCommands();
    RegisterGameListCommands();
    RegisterPlayCommands();
    RegisterProblemCommands();
    RegisterTreeEditingCommands();
    RegisterLibraryCommands();
    // The players filters of the lists.
    RegisterFilterCommands();
}
