// AudioClip: one sound in memory, loaded by path from "Sound/..." or synthesised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Either decoded samples (16-bit signed, interleaved) or the bytes of a compressed file that
// the playing backend decodes itself. Shared read-only once loaded; a backend keeps its own
// decoded copy in `backendData`.
class AudioClip {
public:
    std::string name;                 // the path it was loaded from ("Sound/button")
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // decoded PCM, or empty when `encoded` holds the file
    std::string encoded;                // bytes of an .ogg or .mp3 file
    double lengthSeconds = 0.0;

    // Seconds the clip plays for (0 when unknown: a compressed file in a run without sound).
    float length() const { return static_cast<float>(lengthSeconds); }
    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }

    // The backend's copy (a mixer chunk), made on first play.
    mutable std::shared_ptr<void> backendData;

    // The clip at `path` ("Sound/战斗"): a real file under the assets folder (.wav, .ogg,
    // .mp3) wins; otherwise the placeholder that assets/sounds.json describes for the name;
    // otherwise nullptr (quietly, as players of optional sounds expect). Not cached: use
    // Resources::Load<AudioClip>(path), which is.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    // A clip from the bytes of a WAV file; nullptr when they are not one.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);
    // The bytes of a WAV file holding this clip's samples (for mixers that load files).
    std::string ToWav() const;

    // Makes Resources::Load<AudioClip> work (done by the audio system; idempotent).
    static void RegisterLoader();
};

// Length in seconds of an Ogg Vorbis file from its last page, or a negative number.
double OggVorbisLength(std::string_view bytes);

}  // namespace engine
