/*
 * Play runs on the caller's thread: it opens the device when needed, loads the voice once and
 * rewinds it. SDL's audio thread enters through Callback, and Mix adds up the playing voices and
 * advances them. SDL holds the device lock during the callback, so taking that lock keeps Mix away
 * from the voices.
 */
#include "kit/sound_mixer.h"

#include "kit/sdl_audio_library.h"

#include <algorithm>
#include <cstring>

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() {
    if (m_device != 0) {
        const SdlAudioLibrary* sdl = SdlAudio();
        // Closing comes first, as it ends the callbacks that use this object and its voices.
        sdl->CloseAudioDevice(m_device);
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SoundMixer::OpenDevice() {
    if (m_device != 0) return true;
    if (m_failed) return false;
    // Set ahead of the attempt so that every early return leaves it set; only success clears it.
    m_failed = true;
    const SdlAudioLibrary* sdl = SdlAudio();
    if (sdl == nullptr || sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no changes allowed (the last 0), SDL converts for the hardware itself, so Mix can count
    // on 16-bit samples.
    SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_device = device;
    m_channels = have.channels;
    m_frequency = have.freq;
    m_failed = false;
    // SDL opens devices paused; from here the callback runs and writes silence while no voice
    // plays.
    sdl->PauseAudioDevice(m_device, 0);
    return true;
}

bool SoundMixer::Load(Voice& voice, const std::string& wavPath) {
    // Only reached with an open device, so the library is there.
    const SdlAudioLibrary* sdl = SdlAudio();
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* file = sdl->RWFromFile(wavPath.c_str(), "rb");
    // The 1 has SDL close the file, on failure too.
    if (file == nullptr || !sdl->LoadWAV_RW(file, 1, &wavFormat, &buffer, &length)) return false;
    SDL_AudioCVT cvt;
    if (sdl->BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, Uint8(m_channels),
                          m_frequency) < 0) {
        sdl->FreeWAV(buffer);
        return false;
    }
    // Conversion works in place, so the buffer needs room for its largest stage, len_mult times
    // the input.
    std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    sdl->FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && sdl->ConvertAudio(&cvt) != 0) return false;
    int bytes = cvt.needed ? cvt.len_cvt : int(length);
    std::vector<int16_t> samples(size_t(bytes) / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    // Reading and converting are done by now, so the audio thread waits only for the move.
    sdl->LockAudioDevice(m_device);
    voice.samples = std::move(samples);
    voice.loaded = true;
    voice.playing = false;
    sdl->UnlockAudioDevice(m_device);
    return true;
}

bool SoundMixer::Play(int index, const std::string& wavPath, float volume) {
    if (index < 0 || index >= kVoices || !OpenDevice()) return false;
    Voice& voice = m_voices[index];
    // Once a voice is loaded, its path is no longer looked at: another file for the same index is
    // not read.
    if (!voice.loaded && !Load(voice, wavPath)) return false;
    const SdlAudioLibrary* sdl = SdlAudio();
    sdl->LockAudioDevice(m_device);
    voice.position = 0;
    voice.volume = volume;
    voice.playing = true;
    sdl->UnlockAudioDevice(m_device);
    return true;
}

void SoundMixer::Callback(void* self, uint8_t* stream, int length) {
    // SDL gives the length in bytes: 1024 stereo frames are 4096 bytes, or 2048 samples, one block
    // in Mix.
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
            // A voice that ends inside the block adds just its remainder; one without samples
            // takes 0 and stops below.
            size_t take = std::min(size_t(n), voice.samples.size() - voice.position);
            const int16_t* in = voice.samples.data() + voice.position;
            for (size_t i = 0; i < take; ++i) sum[i] += int32_t(float(in[i]) * voice.volume);
            voice.position += take;
            if (voice.position >= voice.samples.size()) voice.playing = false;
        }
        // Summing in 32 bits and clamping last turns 30000 + 10000 into 32767, where 16 bits would
        // wrap to -25536.
        for (int i = 0; i < n; ++i) out[start + i] = int16_t(std::clamp(sum[i], -32768, 32767));
    }
}
