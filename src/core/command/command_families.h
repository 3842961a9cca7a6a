#pragma once
// The families of command classes. Each family has one registration function that
// installs the builders of its classes (SetCommandBuilder) and the alert answers that
// perform its commands (SetAlertAnswer); RegisterCommandFamilies calls them all once.

// Called once, on the first use of the factory.
void RegisterCommandFamilies();
