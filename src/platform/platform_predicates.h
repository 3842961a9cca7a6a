#pragma once
// Fixed yes-or-no answers of this platform that the views consult for their layout.

// The matching statistics show their icon: the fitting width adds the icon and 5 points.
bool MatchingStatsShowsIcon();
// Tools panel rows are 42 points high when compact, else 46.
bool ToolsPanelCompactRows();
// The tools panel grows by 64 points at the top only when this answers yes, the new-style
// appearance is in use and the inset is not suppressed.
bool ToolsPanelTopInsetWanted();
// New-style arrow images and the " 〉" after the matching count.
bool UsesNewStyleAppearance();
bool ToolsPanelTopInsetSuppressed();
// The board image's retina flag when it is made.
bool PlatformIsRetinaDisplay();
