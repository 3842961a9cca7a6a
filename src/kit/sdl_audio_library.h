#pragma once
// The few SDL audio functions the sound mixer calls, found in the SDL library when the
// first sound plays. The program does not link SDL: its audio stack brings some thirty
// shared libraries that every start would otherwise load before the first window.

#include <SDL.h>

struct SdlAudioLibrary {
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_LockAudioDevice) LockAudioDevice;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
    decltype(&SDL_RWFromFile) RWFromFile;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
};

// Loads the library on the first call (from any thread); null, then and afterwards, when it
// or one of the functions is missing: the program then plays no sound.
const SdlAudioLibrary* SdlAudio();
