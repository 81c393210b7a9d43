// The SDL_mixer backend of the window build: one mixer channel per voice.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// The functions the backend calls, each named without its "Mix_".
#define ZB_MIXER_FUNCTIONS(X) \
    X(Init) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(PlayChannel) X(HaltChannel) X(Volume) \
    X(Playing) X(Pause) X(Resume) X(LoadWAV_RW) X(FreeChunk)

// SDL_mixer is opened when the game first wants sound, not linked: with its decoders' own
// libraries it is some thirty of them, which a launch loaded before its first frame.
struct Mixer {
#define ZB_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    ZB_MIXER_FUNCTIONS(ZB_MIXER_POINTER)
#undef ZB_MIXER_POINTER
};

// The library's functions, or nullptr (logged once) when it cannot be opened. It stays open
// for the process: chunks may outlive a backend.
const Mixer* OpenMixer() {
    static const Mixer* const mixer = []() -> const Mixer* {
        static constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
        void* library = SDL_LoadObject(kLibrary);
        if (!library) {
            Log::Warning(std::string("audio: cannot open ") + kLibrary + " (" + SDL_GetError() + "); running silent");
            return nullptr;
        }
        static Mixer m;
        bool all = true;
        auto take = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
            all = all && function;
        };
#define ZB_MIXER_TAKE(name) take(m.name, "Mix_" #name);
        ZB_MIXER_FUNCTIONS(ZB_MIXER_TAKE)
#undef ZB_MIXER_TAKE
        if (!all) {
            Log::Warning(std::string("audio: ") + kLibrary + " lacks a function the game uses; running silent");
            return nullptr;
        }
        return &m;
    }();
    return mixer;
}
#undef ZB_MIXER_FUNCTIONS

// Only what a backend made with the library open calls.
const Mixer& Mix() { return *OpenMixer(); }

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// A clip decoded for one opening of the device; a later opening (maybe in another output
// format) decodes again.
struct DecodedClip {
    std::uint64_t device = 0;
    Mix_Chunk* chunk = nullptr;
    ~DecodedClip() {
        if (chunk) Mix().FreeChunk(chunk);
    }
};

std::uint64_t g_deviceGeneration = 0;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class SdlAudioBackend final : public IAudioBackend {
public:
    explicit SdlAudioBackend(bool quitSubsystem) : m_quitSubsystem(quitSubsystem), m_device(++g_deviceGeneration) {
        m_channels.resize(static_cast<std::size_t>(Mix().AllocateChannels(kInitialChannels)));
    }

    ~SdlAudioBackend() override {
        Mix().HaltChannel(-1);
        m_channels.clear();
        Mix().CloseAudio();
        if (m_quitSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return "sdl"; }

    void Prepare(AudioClip& clip) override {
        const auto decoded = Decode(clip);
        if (!decoded || clip.lengthSeconds > 0.0) return;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix().QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
            clip.lengthSeconds = static_cast<double>(decoded->chunk->alen) / (static_cast<double>(freq) * channels * bytes);
        }
    }

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override {
        const auto decoded = Decode(clip);
        if (!decoded) return 0;
        int channel = Mix().PlayChannel(-1, decoded->chunk, loop ? -1 : 0);
        if (channel < 0 && m_channels.size() < static_cast<std::size_t>(kMaxChannels)) {
            m_channels.resize(static_cast<std::size_t>(Mix().AllocateChannels(static_cast<int>(m_channels.size()) * 2)));
            channel = Mix().PlayChannel(-1, decoded->chunk, loop ? -1 : 0);
        }
        if (channel < 0 || static_cast<std::size_t>(channel) >= m_channels.size()) return 0;
        Mix().Volume(channel, MixVolume(volume));
        const VoiceId id = ++m_next;
        m_channels[static_cast<std::size_t>(channel)] = Voice{id, decoded};
        return id;
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (const int ch = ChannelOf(voice); ch >= 0) Mix().Volume(ch, MixVolume(volume));
    }

    void Stop(VoiceId voice) override {
        if (const int ch = ChannelOf(voice); ch >= 0) {
            Mix().HaltChannel(ch);
            m_channels[static_cast<std::size_t>(ch)] = Voice{};
        }
    }

    bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

    void Update(double) override {
        // Finished channels let go of their clip data.
        for (std::size_t ch = 0; ch < m_channels.size(); ++ch) {
            if (m_channels[ch].id != 0 && !Mix().Playing(static_cast<int>(ch))) m_channels[ch] = Voice{};
        }
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix().Pause(-1);
        } else {
            Mix().Resume(-1);
        }
    }

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<DecodedClip> clip;  // keeps the chunk alive while it plays
    };

    int ChannelOf(VoiceId voice) const {
        if (voice == 0) return -1;
        for (std::size_t ch = 0; ch < m_channels.size(); ++ch) {
            if (m_channels[ch].id == voice) return Mix().Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
        }
        return -1;
    }

    std::shared_ptr<DecodedClip> Decode(const AudioClip& clip) const {
        if (auto cached = std::static_pointer_cast<DecodedClip>(clip.backendData); cached && cached->device == m_device) {
            return cached;
        }
        const std::string wav = clip.samples.empty() ? std::string() : clip.ToWav();
        const std::string& bytes = clip.samples.empty() ? clip.encoded : wav;
        if (bytes.empty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        Mix_Chunk* chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Warning("audio: cannot decode \"" + clip.name + "\": " + Mix_GetError());
            return nullptr;
        }
        auto decoded = std::make_shared<DecodedClip>();
        decoded->device = m_device;
        decoded->chunk = chunk;
        clip.backendData = decoded;
        return decoded;
    }

    std::vector<Voice> m_channels;
    VoiceId m_next = 0;
    bool m_quitSubsystem;
    std::uint64_t m_device;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeSdlAudioBackend() {
    if (!OpenMixer()) return nullptr;
    bool startedSubsystem = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "); running silent");
            return nullptr;
        }
        startedSubsystem = true;
    }
    Mix().Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The game's sounds are made at 22,050 Hz, mono (assets/sounds.json): the device plays them
    // as they are, and a file of more is converted down when decoded. At 44.1 kHz stereo each
    // decoded clip took four times the memory (the looping music some megabytes) and the
    // mixing thread twice the time.
    constexpr int kRate = 22050, kChannels = 1, kSamplesPerBuffer = 1024;
    if (Mix().OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kSamplesPerBuffer) != 0) {
        Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); running silent");
        if (startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>(startedSubsystem);
}

}  // namespace engine
