#pragma once
// Commands the application needs before their own families exist. Each stands in for the
// command of the same purpose and goes once the real one is there: the builders are
// installed only for classes that have none.

#include "core/command/command.h"

// The builder for opening the library, problems and matching windows (NewMainWindowCmd),
// installed where the factory has none.
void InstallStandInCommandBuilders();
