/*
 * Fills a table of function pointers from the SDL library, looked up by name at run time. SdlAudio
 * is the way in: its static initialiser runs Load once, and every caller shares the one result.
 */
#include "kit/sdl_audio_library.h"

#include <dlfcn.h>

namespace {

// The run-time name of SDL 2, stable across its releases.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

// F is deduced from the struct member, whose type comes from SDL's own header, so only the name
// string has to be kept in step by hand.
template <class F>
bool Resolve(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

const SdlAudioLibrary* Load() {
    // RTLD_NOW makes unresolved symbols fail here, as a null handle, and not in the middle of a
    // later call.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    // Kept loaded for the rest of the run: its audio thread may outlive any one caller.
    static SdlAudioLibrary library;
    // The chain stops at the first missing function and leaves the later pointers null, so an
    // incomplete table is not handed out.
    const bool complete = Resolve(handle, "SDL_InitSubSystem", library.InitSubSystem) &&
                          Resolve(handle, "SDL_QuitSubSystem", library.QuitSubSystem) &&
                          Resolve(handle, "SDL_OpenAudioDevice", library.OpenAudioDevice) &&
                          Resolve(handle, "SDL_CloseAudioDevice", library.CloseAudioDevice) &&
                          Resolve(handle, "SDL_PauseAudioDevice", library.PauseAudioDevice) &&
                          Resolve(handle, "SDL_LockAudioDevice", library.LockAudioDevice) &&
                          Resolve(handle, "SDL_UnlockAudioDevice", library.UnlockAudioDevice) &&
                          Resolve(handle, "SDL_RWFromFile", library.RWFromFile) &&
                          Resolve(handle, "SDL_LoadWAV_RW", library.LoadWAV_RW) &&
                          Resolve(handle, "SDL_FreeWAV", library.FreeWAV) &&
                          Resolve(handle, "SDL_BuildAudioCVT", library.BuildAudioCVT) &&
                          Resolve(handle, "SDL_ConvertAudio", library.ConvertAudio);
    return complete ? &library : nullptr;
}

}  // namespace

const SdlAudioLibrary* SdlAudio() {
    // The language runs this initialiser once; other threads arriving meanwhile wait for it.
    static const SdlAudioLibrary* const library = Load();
    return library;
}
