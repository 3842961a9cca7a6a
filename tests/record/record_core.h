#pragma once
// The core as the record reader and writer need it, without the application: recording
// hooks, the ICU text encodings, the options and the property registry. For the record
// tests, the fuzz target and the benchmarks.

#include "core/settings/options.h"
#include "core/tree/property_registry.h"
#include "platform/text_hooks_linux.h"
#include "support/recording_hooks.h"

struct RecordCore {
    RecordCore() {
        EnsurePropertiesRegistered();
        options.Register();
    }
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    TextHooksLinux text;
    Options options;
};
