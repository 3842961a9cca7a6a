// The target that builds the test code's precompiled header.
