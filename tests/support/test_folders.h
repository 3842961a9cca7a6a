#pragma once
// Folders of the clone the tests were built from. Written by the build into one small
// file, so that no other test object holds the clone's path.

const char* TestResourcesFolder();
const char* TestDataFolder();
// The fontconfig file that limits the tests to the fonts scripts/install-deps installs.
const char* TestFontsConfigFile();
// Where the big_collection fixture makes the big collection.
const char* BigCollectionFolder();
