#pragma once
// What the data tools of the build share: the core as the record readers and the index
// writer need it (plain hooks, the options and the property registry), and the record
// files found under the paths given on a command line.

#include <string>
#include <vector>

#include "core/settings/options.h"
#include "platform/text_hooks_linux.h"
#include "support/recording_hooks.h"

struct LibraryToolCore {
    LibraryToolCore();
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    TextHooksLinux text;
    Options options;
};

// The files named and the record files (.sgf, .mgt) under the folders named, each folder's
// files in name order; a path that is neither is left out.
std::vector<std::string> RecordFilesUnder(const std::vector<std::string>& paths);
