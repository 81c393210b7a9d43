// ClipSynth: the placeholder sounds of the game, made from a few numbers in
// assets/sounds.json when no real sound file is present.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioClip;

// One placeholder. Kinds: "click" (button tick), "pop" (popup opening), "chime" (bell with
// a fifth above), "coin" (two quick rising notes), "whoosh" (swept noise), "shot" (short
// falling zap), "hit" (noise thump), "rise" (upward sweep), "fanfare" (rising arpeggio),
// "fail" (falling notes), "tone" (a plain note), "music" (a looping tune from `notes`).
struct SynthRecipe {
    std::string kind = "click";
    float duration = 0.0f;       // seconds; 0 takes the kind's own length
    float frequency = 0.0f;      // Hz; 0 takes the kind's own pitch
    float volume = 0.8f;         // peak, 0..1
    float tempo = 120.0f;        // music: beats per minute
    std::vector<int> notes;      // music: MIDI note per beat, 0 for a rest
    std::vector<int> bass;       // music: MIDI note per bar of four beats, optional
};

// Reads one recipe; nullopt (with the reason in `error`) for an unknown kind or bad field.
std::optional<SynthRecipe> ParseSynthRecipe(const nlohmann::json& j, std::string& error);

// Synthesises the recipe into a mono clip at `sampleRate`. The same recipe and name give
// the same samples every time (noise is seeded from the name).
std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe, std::string name, int sampleRate = 22050);

}  // namespace engine
