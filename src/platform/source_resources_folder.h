#pragma once
// The resources folder of the source tree this build came from, where a binary run from
// its build folder finds them. Written by the build into its own small file.

const char* SourceResourcesFolder();
