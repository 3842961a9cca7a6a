#pragma once
// The user-interface hooks on Qt: the clipboard, the busy cursor and the short sounds.
// Constructing one makes it the current UIHooks; main thread only.

#include <memory>

#include "core/base/hooks.h"

class SoundMixer;

struct SoundResource {
    const char* name;  // a WAV file among the resources' sounds/, without extension
    float volume;
};

class UIHooksQt : public UIHooks {
public:
    UIHooksQt();
    ~UIHooksQt() override;

    // (0, 0, 480, 320): the option defaults of the window frame are taken from it.
    ScreenRect GetScreenRect() override;
    // Nested requests keep the wait cursor until the last one ends.
    void SetBusyCursor(bool busy) override;
    bool GetClipboardText(String8& text) override;
    bool SetClipboardText(const String8& text) override;
    bool SetClipboardSVG(const String8& svg) override;
    // Numbers above 8 play sound 0. Sounds 1 and 5 share a file but not a voice.
    void PlaySound(unsigned sound) override;

    static SoundResource SoundForNumber(unsigned sound);
    bool IsSoundLoaded(unsigned sound) const;

private:
    std::unique_ptr<SoundMixer> m_mixer;
    int m_busyDepth = 0;
};
