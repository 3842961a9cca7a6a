#include "kit/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SoundMixer::OpenDevice() {
    if (m_device != 0) return true;
    if (m_failed) return false;
    m_failed = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_device = device;
    m_channels = have.channels;
    m_frequency = have.freq;
    m_failed = false;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

bool SoundMixer::Load(Voice& voice, const std::string& wavPath) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(wavPath.c_str(), &wavFormat, &buffer, &length)) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, Uint8(m_channels),
                          m_frequency) < 0) {
        SDL_FreeWAV(buffer);
        return false;
    }
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    int bytes = cvt.needed ? cvt.len_cvt : int(length);
    std::vector<int16_t> samples(size_t(bytes) / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    SDL_LockAudioDevice(m_device);
    voice.samples = std::move(samples);
    voice.loaded = true;
    voice.playing = false;
    SDL_UnlockAudioDevice(m_device);
    return true;
}

bool SoundMixer::Play(int index, const std::string& wavPath, float volume) {
    if (index < 0 || index >= kVoices || !OpenDevice()) return false;
    Voice& voice = m_voices[index];
    if (!voice.loaded && !Load(voice, wavPath)) return false;
    SDL_LockAudioDevice(m_device);
    voice.position = 0;
    voice.volume = volume;
    voice.playing = true;
    SDL_UnlockAudioDevice(m_device);
    return true;
}

void SoundMixer::Callback(void* self, uint8_t* stream, int length) {
    static_cast<SoundMixer*>(self)->Mix(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)));
}

void SoundMixer::Mix(int16_t* out, int count) {
    // In blocks, so that the audio thread never allocates.
    constexpr int kBlock = 2048;
    int32_t sum[kBlock];
    for (int start = 0; start < count; start += kBlock) {
        int n = std::min(kBlock, count - start);
        std::fill(sum, sum + n, 0);
        for (Voice& voice : m_voices) {
            if (!voice.playing) continue;
            size_t take = std::min(size_t(n), voice.samples.size() - voice.position);
            const int16_t* in = voice.samples.data() + voice.position;
            for (size_t i = 0; i < take; ++i) sum[i] += int32_t(float(in[i]) * voice.volume);
            voice.position += take;
            if (voice.position >= voice.samples.size()) voice.playing = false;
        }
        for (int i = 0; i < n; ++i) out[start + i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
}
