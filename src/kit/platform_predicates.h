#pragma once
// Fixed answers of this platform that the views consult.

inline bool MatchingStatsShowsIcon() { return true; }
inline bool ToolsPanelCompactRows() { return false; }
inline bool ToolsPanelTopInsetWanted() { return false; }
inline bool UsesNewStyleAppearance() { return true; }
inline bool ToolsPanelTopInsetSuppressed() { return true; }
inline bool PlatformIsRetinaDisplay() { return false; }
