// Animation clips and controllers: keyframed tracks and timed events, read from JSON under
// assets/anim/, played by the Animator.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Ease.h"

namespace engine {

enum class AnimProperty { Position, PositionX, PositionY, Scale, Rotation, Color, Alpha, Fill, Active };

std::optional<AnimProperty> ParseAnimProperty(std::string_view name);

struct Keyframe {
    float time = 0.0f;
    float value[4] = {0, 0, 0, 0};  // as many channels as the property has
    Ease ease = Ease::Linear;        // shapes the way from this key to the next
    bool step = false;               // holds this value until the next key
};

// One property of one object: `path` from the animator's object ("" is the object itself).
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time

    // The value at `time` (before the first key: the first; after the last: the last).
    void Sample(float time, float out[4]) const;
};

// Calls the method registered under `function` (see AnimationEvents) on the components of
// the animator's object, with the argument when one is given.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    enum class Arg { None, Float, Int, String } arg = Arg::None;
    float floatArg = 0.0f;
    int intArg = 0;
    std::string stringArg;
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // From JSON:
    //   { "length": 0.3, "loop": false,
    //     "tracks": [ { "path": "Image", "property": "scale",
    //                   "keys": [ {"t": 0, "v": [0, 0]}, {"t": 0.2, "v": [1.1, 1.1], "ease": "OutQuad"},
    //                             {"t": 0.3, "v": [1, 1]} ] } ],
    //     "events": [ { "t": 0.3, "function": "OnShown" } ] }
    // Properties: position, position.x, position.y, scale (pair or number), rotation, color
    // ([r, g, b, a] or "#RRGGBBAA"), alpha, fill, active (true/false). An event may carry
    // one of "float", "int" or "string". The length defaults to the last key or event.
    // nullptr with `error` set when the text is not a clip.
    static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& j, std::string name, std::string& error);
    // Resources::Load<AnimationClip>("anim/...") reads assets/anim/....json.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::string next;  // state entered when a non-looping clip ends; "" holds the last frame
};

// Named states in order; the default is `defaultState`, else the first.
struct AnimatorController {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorState> states;

    const AnimatorState* Find(std::string_view state) const;
    const AnimatorState* Default() const;

    // From JSON:
    //   { "defaultState": "idle",
    //     "states": [ { "name": "idle", "clip": "anim/clips/idle" },
    //                 { "name": "popShow", "clip": { ...inline clip... }, "next": "idle", "speed": 1 } ] }
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, std::string name, std::string& error);
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
};

// Makes Resources::Load work for clips and controllers (idempotent).
void RegisterAnimationLoaders();

}  // namespace engine
