#pragma once
// A registered option store over recording hooks: what the core sees after start-up with
// an empty settings store.

#include <gtest/gtest.h>

#include <memory>

#include "core/settings/options.h"
#include "support/recording_hooks.h"

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Registers again over the store as it stands, as the next start of the program would.
    void Start() {
        options.reset();
        options = std::make_unique<Options>();
        options->Register();
    }

    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    std::unique_ptr<Options> options;
};
