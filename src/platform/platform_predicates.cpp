/*
 * Answers each layout question with a constant, so callers get the same result every time.
 */
#include "platform/platform_predicates.h"

bool MatchingStatsShowsIcon() { return true; }
bool ToolsPanelCompactRows() { return false; }
bool ToolsPanelTopInsetWanted() { return false; }
bool UsesNewStyleAppearance() { return true; }
bool ToolsPanelTopInsetSuppressed() { return true; }
bool PlatformIsRetinaDisplay() { return false; }
