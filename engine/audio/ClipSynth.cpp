/*
 * Builds placeholder sounds from short recipes. ParseSynthRecipe checks the JSON, and Synthesize
 * fills in defaults, mixes the sound in a float buffer and converts it to a 16-bit mono clip. In
 * between, Synth picks the building blocks for the recipe's kind; these add to the buffer instead
 * of overwriting it, so layers and notes can overlap.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kMaxSeconds = 60.0f;  // a damaged manifest must not make a huge clip
// Each name here needs a branch in Synth; a name without one would pass the parser and give
// silence.
constexpr std::array<const char*, 12> kKinds = {"click", "pop",     "chime", "coin", "whoosh", "shot",
                                               "hit",   "rise",    "fanfare", "fail", "tone",   "music"};

// Hashes the seed and runs a xorshift generator from it, so the same clip name gives the same
// noise on every run.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::string_view seed) : state(2166136261u) {
        for (unsigned char c : seed) state = (state ^ c) * 16777619u;
        // Xorshift never leaves 0, which would turn the noise into a constant -1.
        if (state == 0) state = 1;
    }
    float Next() {  // in [-1, 1]
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A note with a soft attack and an exponential tail; `harmonics` adds odd overtones.
void AddNote(std::vector<float>& out, int sr, float start, float length, float freq, float gain, float tau,
             float harmonics = 0.0f) {
    const auto first = static_cast<std::size_t>(start * static_cast<float>(sr));
    const auto count = static_cast<std::size_t>(length * static_cast<float>(sr));
    // Whatever would run past the end of the buffer is cut off, so callers need not fit their
    // notes exactly.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sr);
        // The 5 ms rise avoids a click at the start; at 22050 Hz it covers about 110 samples.
        const float attack = std::min(1.0f, t / 0.005f);
        const float release = std::min(1.0f, (length - t) / 0.01f);  // ends on silence, no click
        const float env = attack * release * std::exp(-t / tau);
        const float phase = 2.0f * kPi * freq * t;
        float v = std::sin(phase);
        // The third and fifth overtones, at a third and a fifth of the strength, push the sine
        // towards a square wave.
        if (harmonics > 0.0f) v += harmonics * (std::sin(3.0f * phase) / 3.0f + std::sin(5.0f * phase) / 5.0f);
        out[first + i] += gain * env * v;
    }
}

// A sine whose pitch glides from f0 to f1 (exponentially) under a decaying envelope.
void AddSweep(std::vector<float>& out, int sr, float f0, float f1, float tau, bool triangle) {
    // The phase is summed sample by sample because the pitch changes; computing it from f × t
    // would bend the glide.
    float phase = 0.0f;
    const float length = static_cast<float>(out.size()) / static_cast<float>(sr);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sr);
        // Equal times give equal pitch ratios: from 500 to 2000 Hz the halfway point is 1000. Both
        // ends must be above 0, which holds because callers pass multiples of a positive
        // frequency.
        const float f = f0 * std::pow(f1 / f0, t / length);
        phase += 2.0f * kPi * f / static_cast<float>(sr);
        // The arcsine of a sine is a triangle wave reaching π/2, and the factor 2/π brings it back
        // to 1.
        const float wave = triangle ? 2.0f / kPi * std::asin(std::sin(phase)) : std::sin(phase);
        const float attack = std::min(1.0f, t / 0.004f);
        const float release = std::min(1.0f, (length - t) / 0.01f);
        out[i] += wave * attack * release * std::exp(-t / tau);
    }
}

// Expects a zeroed buffer and a recipe whose frequency and duration are already filled in, as
// Synthesize does.
void Synth(const SynthRecipe& r, std::vector<float>& out, int sr, Noise& noise) {
    const float f = r.frequency;
    const float length = static_cast<float>(out.size()) / static_cast<float>(sr);
    if (r.kind == "click") {
        AddNote(out, sr, 0.0f, length, f, 0.8f, 0.008f);
        // A burst of noise over the first 1/300 second, 73 samples at 22050 Hz, sharpens the
        // onset.
        for (std::size_t i = 0; i < out.size() && i < static_cast<std::size_t>(sr / 300); ++i) out[i] += 0.3f * noise.Next();
    } else if (r.kind == "pop") {
        AddSweep(out, sr, f * 0.4f, f * 1.2f, length * 0.5f, false);
    } else if (r.kind == "chime") {
        // Root, fifth and octave, each higher one quieter and faster to fade.
        AddNote(out, sr, 0.0f, length, f, 0.6f, length * 0.3f);
        AddNote(out, sr, 0.0f, length, f * 1.5f, 0.3f, length * 0.25f);
        AddNote(out, sr, 0.0f, length, f * 2.0f, 0.15f, length * 0.2f);
    } else if (r.kind == "coin") {
        AddNote(out, sr, 0.0f, length * 0.35f, f, 0.6f, 0.05f, 0.5f);
        // The second note starts at 30% of the length while the first lasts until 35%, so they
        // overlap without a gap. By default it goes from 988 to about 1319 Hz.
        AddNote(out, sr, length * 0.3f, length * 0.7f, f * 1.335f, 0.6f, 0.08f, 0.5f);
    } else if (r.kind == "whoosh" || r.kind == "hit") {
        const bool hit = r.kind == "hit";
        float low = 0.0f;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(sr);
            const float x = t / length;
            // The low-pass opens and closes over a whoosh; a hit is a dull thud.
            const float cutoff = hit ? 0.08f : 0.02f + 0.25f * std::sin(kPi * x);
            // Moves low a fraction of the way towards each new noise sample. A small fraction
            // gives a duller and weaker sound, which the gain of 2.5 or 3 makes up for.
            low += cutoff * (noise.Next() - low);
            const float env = hit ? std::exp(-t / 0.03f) : std::sin(kPi * x);
            out[i] += (hit ? 2.5f : 3.0f) * low * env;
            if (hit) out[i] += 0.6f * std::sin(2.0f * kPi * f * t) * std::exp(-t / 0.05f);
        }
    } else if (r.kind == "shot") {
        AddSweep(out, sr, f, f * 0.25f, length * 0.4f, true);
    } else if (r.kind == "rise") {
        // The decay time is twice the length, so the sound still has about 60% of its level when
        // the final release begins.
        AddSweep(out, sr, f, f * 4.0f, length * 2.0f, false);
    } else if (r.kind == "fanfare") {
        // Three steps and a last note of 2.5 steps fill the length: 0.9 s gives steps of about
        // 0.16 s and a last note of 0.41 s. The earlier notes hold for 1.2 steps and run into the
        // next.
        const float step = length / 5.5f;
        const float ratios[4] = {1.0f, 1.26f, 1.5f, 2.0f};
        for (int i = 0; i < 4; ++i) {
            const float hold = i == 3 ? length - 3.0f * step : step * 1.2f;
            AddNote(out, sr, step * static_cast<float>(i), hold, f * ratios[i], 0.5f, i == 3 ? 0.4f : 0.15f, 0.4f);
        }
    } else if (r.kind == "fail") {
        // Two notes of one step and a last one of three: 0.8 s splits into 0.16, 0.16 and 0.48 s.
        // Each note is about a semitone lower.
        const float step = length / 5.0f;
        const float ratios[3] = {1.0f, 0.944f, 0.891f};
        for (int i = 0; i < 3; ++i) {
            const float hold = i == 2 ? length - 2.0f * step : step;
            AddNote(out, sr, step * static_cast<float>(i), hold, f * ratios[i], 0.5f, i == 2 ? 0.35f : 0.2f, 0.6f);
        }
    } else if (r.kind == "tone") {
        AddNote(out, sr, 0.0f, length, f, 0.8f, length);
    } else if (r.kind == "music") {
        const float beat = 60.0f / r.tempo;
        for (std::size_t i = 0; i < r.notes.size(); ++i) {
            // One note per beat, with 0 or less as a rest. At tempo 120 the entry at index 3
            // starts at 1.5 s.
            if (r.notes[i] > 0) AddNote(out, sr, beat * static_cast<float>(i), beat, Midi(r.notes[i]), 0.35f, beat, 0.3f);
        }
        for (std::size_t bar = 0; bar < r.bass.size(); ++bar) {
            // One bass note per four beats. The default length counts only the melody, so with 8
            // notes a third bass entry starts at the buffer's end and is not heard.
            if (r.bass[bar] > 0) AddNote(out, sr, beat * 4.0f * static_cast<float>(bar), beat * 4.0f, Midi(r.bass[bar]), 0.25f, beat * 3.0f);
        }
    }
}

float DefaultDuration(const SynthRecipe& r) {
    if (r.kind == "click") return 0.05f;
    if (r.kind == "pop") return 0.14f;
    if (r.kind == "chime") return 0.7f;
    if (r.kind == "coin") return 0.3f;
    if (r.kind == "whoosh") return 0.3f;
    if (r.kind == "shot") return 0.12f;
    if (r.kind == "hit") return 0.15f;
    if (r.kind == "rise") return 0.5f;
    if (r.kind == "fanfare") return 0.9f;
    if (r.kind == "fail") return 0.8f;
    // One beat per note: 8 notes at tempo 120 last 4 s. The parser keeps tempo at 20 or more, so
    // the division is sound.
    if (r.kind == "music") return static_cast<float>(r.notes.size()) * 60.0f / r.tempo;
    return 0.3f;
}

float DefaultFrequency(const SynthRecipe& r) {
    if (r.kind == "click") return 1800.0f;
    if (r.kind == "pop" || r.kind == "rise") return 500.0f;
    if (r.kind == "coin") return 988.0f;
    if (r.kind == "shot") return 1400.0f;
    if (r.kind == "hit") return 80.0f;
    if (r.kind == "fanfare") return 523.0f;
    if (r.kind == "fail") return 392.0f;
    // Serves chime and tone; whoosh and music also get this value but do not use it.
    return 880.0f;
}

}  // namespace

// On failure error holds the reason. A duration or frequency of 0, also used when the member is
// absent, asks for the kind's default.
std::optional<SynthRecipe> ParseSynthRecipe(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    SynthRecipe r;
    try {
        // value() falls back only when the member is absent; one of the wrong type throws and ends
        // in the catch below.
        r.kind = j.value("kind", std::string("click"));
        if (std::find_if(kKinds.begin(), kKinds.end(), [&](const char* k) { return r.kind == k; }) == kKinds.end()) {
            error = "unknown kind \"" + r.kind + "\"";
            return std::nullopt;
        }
        r.duration = j.value("duration", 0.0f);
        r.frequency = j.value("frequency", 0.0f);
        r.volume = j.value("volume", r.volume);
        r.tempo = j.value("tempo", r.tempo);
        if (j.contains("notes")) r.notes = j.at("notes").get<std::vector<int>>();
        if (j.contains("bass")) r.bass = j.at("bass").get<std::vector<int>>();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // Written as negated ranges so that a NaN, which fails every comparison, is rejected too.
    if (!(r.duration >= 0.0f && r.duration <= kMaxSeconds) || !(r.frequency >= 0.0f && r.frequency <= 20000.0f) ||
        !(r.volume >= 0.0f && r.volume <= 1.0f) || !(r.tempo >= 20.0f && r.tempo <= 400.0f)) {
        error = "a number is out of range";
        return std::nullopt;
    }
    if (r.kind == "music" && r.notes.empty()) {
        error = "music without notes";
        return std::nullopt;
    }
    return r;
}

std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe, std::string name, int sampleRate) {
    SynthRecipe r = recipe;
    if (r.frequency <= 0.0f) r.frequency = DefaultFrequency(r);
    if (r.duration <= 0.0f) r.duration = DefaultDuration(r);
    // The parser limits only a given duration. 200 notes at tempo 20 would come to 600 s and are
    // cut to 60 here.
    r.duration = std::min(r.duration, kMaxSeconds);

    std::vector<float> mix(static_cast<std::size_t>(r.duration * static_cast<float>(sampleRate)), 0.0f);
    // The seed must be taken before name is moved into the clip below.
    Noise noise(name);
    Synth(r, mix, sampleRate, noise);

    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Overlapping layers can add up to more than 1; without the clamp they would overflow the
        // 16-bit range.
        const float v = std::clamp(mix[i] * r.volume, -1.0f, 1.0f);
        clip->samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    // Taken from the samples really made: 0.05 s at 22050 Hz is cut to 1102 samples, slightly
    // under 0.05 s.
    clip->lengthSeconds = static_cast<double>(mix.size()) / sampleRate;
    return clip;
}

}  // namespace engine
