#pragma once
// The guardian program this build made (engine_guardian.h), for a binary run from its
// build folder. Written by the build into its own small file.

const char* EngineGuardianBuildProgram();
