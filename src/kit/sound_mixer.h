#pragma once
// Short sounds through SDL: one audio device opened on the first play, one voice per sound
// number mixed into it. Without an audio device every play does nothing. The mixing runs on
// SDL's audio thread; voices change only under the device lock.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class SoundMixer {
public:
    static constexpr int kVoices = 9;

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Plays the WAV file on the voice from its start, stopping what the voice played. The
    // file is loaded on the voice's first play; a file that cannot be read leaves the voice
    // unloaded, so that the next play tries again. Answers whether the sound started.
    bool Play(int voice, const std::string& wavPath, float volume);
    bool IsLoaded(int voice) const { return voice >= 0 && voice < kVoices && m_voices[voice].loaded; }
    // Whether an audio device could be opened; false after a failure, which is final.
    bool HasDevice() const { return m_device != 0; }

private:
    struct Voice {
        std::vector<int16_t> samples;  // interleaved in the device's format
        size_t position = 0;
        float volume = 1;
        bool loaded = false;
        bool playing = false;
    };

    bool OpenDevice();
    bool Load(Voice& voice, const std::string& wavPath);
    static void Callback(void* self, uint8_t* stream, int length);
    void Mix(int16_t* out, int count);

    uint32_t m_device = 0;
    bool m_failed = false;
    int m_channels = 2;
    int m_frequency = 44100;
    Voice m_voices[kVoices];
};
