#include "core/command/command_families.h"

#include "core/command/command_factory.h"
#include "core/command/library_commands.h"

void RegisterCommandFamilies() {
    // One call per family of command classes, each in the family's own files.
    RegisterLibraryCommands();
}
