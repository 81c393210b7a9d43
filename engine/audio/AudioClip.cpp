/*
 * Turns a sound path into an AudioClip. Load looks for a real file first and falls back to a
 * synthesised placeholder whose recipe comes from the manifest that LoadManifest keeps in memory.
 * WAV data is decoded here into 16-bit samples, while .ogg and .mp3 bytes stay compressed and go
 * to the running backend's Prepare. RegisterLoader ties Load to Resources, which does the caching.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

constexpr std::string_view kSoundFolder = "Sound/";

// The placeholder recipes of assets/sounds.json, read once per manifest file.
struct Manifest {
    std::string file;
    int sampleRate = 22050;
    // The transparent comparator lets Load look names up by string_view without building a string.
    std::map<std::string, SynthRecipe, std::less<>> recipes;
};

// Keeps one parsed manifest and reads again only when Locate gives a different path. The reference
// points at that static object, so a later reload changes what it shows.
const Manifest& LoadManifest() {
    static Manifest manifest;
    static bool loaded = false;
    const auto located = Resources::Locate("sounds", ".json");
    const std::string file = located ? located->string() : std::string();
    if (loaded && file == manifest.file) return manifest;
    loaded = true;
    manifest = Manifest{};
    // The path is stored before parsing, so a missing or broken manifest is remembered too: its
    // error is logged once, not again for every sound looked up.
    manifest.file = file;
    if (!located) return manifest;
    const auto text = Resources::ReadText(*located);
    // With exceptions off, bad JSON comes back as a discarded value. An unreadable file becomes a
    // JSON null, which the object test below turns away.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (j.is_discarded() || !j.is_object() || !j.contains("clips") || !j["clips"].is_object()) {
        Log::Error("sounds.json: not a sound manifest; placeholder sounds are off (" + file + ")");
        return manifest;
    }
    if (j.contains("sampleRate") && j["sampleRate"].is_number_integer()) {
        const int rate = j["sampleRate"].get<int>();
        // A rate outside 8000 to 48000 is ignored and the default 22050 stays.
        if (rate >= 8000 && rate <= 48000) manifest.sampleRate = rate;
    }
    for (const auto& [name, entry] : j["clips"].items()) {
        std::string error;
        // A bad entry costs only its own sound; the others still load.
        if (auto recipe = ParseSynthRecipe(entry, error)) {
            manifest.recipes.emplace(name, std::move(*recipe));
        } else {
            Log::Warning("sounds.json: \"" + name + "\" skipped: " + error);
        }
    }
    return manifest;
}

// Needs four readable bytes at p. Building the value byte by byte works at any alignment and on
// any byte order: 44 AC 00 00 gives 44100.
std::uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Writes the lowest byte first and drops whatever does not fit: 44100 in two bytes becomes 44 AC.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Lets SDL parse the file, then converts only the sample format to native 16-bit; channel count
// and rate stay as they were in the file.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure as well. The buffer belongs to SDL and must go back
    // through SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return nullptr;

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = spec.freq;
    clip->channels = spec.channels;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the work buffer needs len_mult times the input size to leave room
    // for growth.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // Zero from SDL_BuildAudioCVT means the data already fits and no conversion ran, so the
    // original length counts. 1000 bytes of 8-bit sound convert to 2000 bytes, which is 1000
    // samples.
    const std::size_t outBytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    clip->samples.resize(outBytes / sizeof(std::int16_t));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(std::int16_t));
    clip->lengthSeconds = clip->sampleRate > 0 ? static_cast<double>(clip->frameCount()) / clip->sampleRate : 0.0;
    return clip;
}

// Writes a 44-byte header and then the samples. A clip that only holds encoded bytes has no
// samples and gives a WAV with an empty data part.
std::string AudioClip::ToWav() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes of the file, hence 36 and not 44.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 22050 Hz mono has 2 bytes per frame, so 44100.
    PutLe(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    PutLe(out, blockAlign, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

// Divides the last page's sample position by the sample rate, without decoding: 96000 at 48000 Hz
// is 2 seconds.
double OggVorbisLength(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Sample rate from the identification header ("\x01vorbis", version, channels, rate).
    const std::string_view head = bytes.substr(0, 4096);
    const auto id = head.find("\x01vorbis");
    // The marker takes 7 bytes, the version 4 and the channel count 1, so the rate fills bytes 12
    // to 15 after id.
    if (id == std::string_view::npos || id + 16 > bytes.size()) return -1.0;
    const std::uint32_t rate = ReadLe32(data + id + 12);
    if (rate == 0) return -1.0;
    // Granule position (samples played at the end) of the last page.
    const auto last = bytes.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > bytes.size()) return -1.0;
    std::uint64_t granule = 0;
    // The position is 8 little-endian bytes at offset 6 of the page, read from the highest down.
    // All bits set means that no packet ends on this page, so there is no length to take.
    for (int i = 7; i >= 0; --i) granule = granule << 8 | data[last + 6 + static_cast<std::size_t>(i)];
    if (granule == ~std::uint64_t{0}) return -1.0;
    return static_cast<double>(granule) / rate;
}

// The first extension that exists decides. If that file cannot be read or decoded the result is
// nullptr, with no try of the next extension or the placeholder.
std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    if (!Resources::IsSafePath(path)) return nullptr;
    const std::string name(path);

    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const auto file = Resources::Locate(path, ext);
        if (!file) continue;
        auto bytes = Resources::ReadText(*file);
        if (!bytes) {
            Log::Error("AudioClip: cannot read " + file->string());
            return nullptr;
        }
        std::shared_ptr<AudioClip> clip;
        if (std::strcmp(ext, ".wav") == 0) {
            clip = FromWav(*bytes, name);
            if (!clip) Log::Error("AudioClip: " + file->string() + " is not a readable WAV file");
        } else {
            clip = std::make_shared<AudioClip>();
            clip->name = name;
            // A negative length means unknown and is stored as 0. This must come before the bytes
            // are moved away on the next line.
            clip->lengthSeconds = std::strcmp(ext, ".ogg") == 0 ? std::max(0.0, OggVorbisLength(*bytes)) : 0.0;
            clip->encoded = std::move(*bytes);
            // A mixer that is running decodes it now, which also gives an mp3 its length.
            if (AudioSystem* audio = AudioSystem::Find()) audio->backend().Prepare(*clip);
        }
        return clip;
    }

    // Placeholders exist only below the sound folder: "Sound/button" looks up the recipe "button".
    if (!path.starts_with(kSoundFolder)) return nullptr;
    const Manifest& manifest = LoadManifest();
    const auto it = manifest.recipes.find(path.substr(kSoundFolder.size()));
    if (it == manifest.recipes.end()) return nullptr;
    return Synthesize(it->second, name, manifest.sampleRate);
}

void AudioClip::RegisterLoader() {
    static std::once_flag once;
    std::call_once(once, [] { Resources::RegisterLoader<AudioClip>([](std::string_view path) { return Load(path); }); });
}

}  // namespace engine
