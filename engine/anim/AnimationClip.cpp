/*
 * Turns JSON into animation clips and controllers, and samples a track's value at a given time.
 * Both kinds of file go through one loader, which finds and parses the text and then hands it to
 * the type's own Parse. Parsing checks everything up front and sorts keys and events by time, and
 * sampling and event firing rely on that order. Inside Parse, problems are thrown as exceptions
 * and leave as a null result with an error text. A controller may name clips by path, so the
 * resource loaders have to be registered before its states are read.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonMath.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Gives how many of the four value slots a property uses. It must agree with what ReadValue fills
// in, since Sample copies and blends only this many.
int Channels(AnimProperty p) {
    switch (p) {
        case AnimProperty::Position:
        case AnimProperty::Scale: return 2;
        case AnimProperty::Color: return 4;
        default: return 1;
    }
}

// Reads a key's value for the property; throws json exceptions or runtime_error.
void ReadValue(AnimProperty p, const json& v, float out[4]) {
    switch (p) {
        case AnimProperty::Position:
        case AnimProperty::Scale: {
            // A single number scales both axes, so 1.5 becomes (1.5, 1.5). Position has no such
            // short form and needs a pair.
            if (v.is_number() && p == AnimProperty::Scale) {
                out[0] = out[1] = v.get<float>();
                return;
            }
            const Vec2 xy = v.get<Vec2>();
            out[0] = xy.x;
            out[1] = xy.y;
            return;
        }
        case AnimProperty::Color: {
            const Color c = v.get<Color>();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
            return;
        }
        case AnimProperty::Active:
            // Stored as exactly 1 or 0. A number counts as true only above 0.5, so 0.5 itself is
            // false.
            out[0] = v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : (v.get<float>() > 0.5f ? 1.0f : 0.0f);
            return;
        default: out[0] = v.get<float>(); return;
    }
}

// Looks a member up under two spellings; `a` wins when both are present, and `b` may be null. The
// result points into `j` and is valid only as long as `j` is.
const json* Member(const json& j, const char* a, const char* b) {
    if (j.contains(a)) return &j.at(a);
    if (b && j.contains(b)) return &j.at(b);
    return nullptr;
}

// Shared body of both Load methods. A path that can't be located returns null without a log entry
// here, while a file that is found but can't be read, parsed or accepted is logged with its path
// and the reason.
template <class T>
std::shared_ptr<const T> LoadJson(std::string_view path,
                                  std::shared_ptr<T> (*parse)(const json&, std::string, std::string&)) {
    const auto file = Resources::Locate(path, ".json");
    if (!file) return nullptr;
    const auto text = Resources::ReadText(*file);
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw. An
    // unreadable file gives a plain null value, which is why the next line tests `text` as well.
    const json j = text ? json::parse(*text, nullptr, false) : json();
    std::string error = j.is_discarded() || !text ? "not JSON" : "";
    std::shared_ptr<T> result;
    if (error.empty()) result = parse(j, std::string(path), error);
    if (!result) Log::Error("anim: " + std::string(path) + ": " + error);
    return result;
}

}  // namespace

// Names must match exactly, including case. An unknown name gives nullopt, which Parse turns into
// an error that quotes the name.
std::optional<AnimProperty> ParseAnimProperty(std::string_view name) {
    if (name == "position") return AnimProperty::Position;
    if (name == "position.x") return AnimProperty::PositionX;
    if (name == "position.y") return AnimProperty::PositionY;
    if (name == "scale") return AnimProperty::Scale;
    if (name == "rotation") return AnimProperty::Rotation;
    if (name == "color") return AnimProperty::Color;
    if (name == "alpha") return AnimProperty::Alpha;
    if (name == "fill") return AnimProperty::Fill;
    if (name == "active") return AnimProperty::Active;
    return std::nullopt;
}

// Writes only the property's own channels. A track without keys writes nothing, so the caller must
// fill `out` beforehand.
void AnimationTrack::Sample(float time, float out[4]) const {
    const int n = Channels(property);
    if (keys.empty()) return;
    if (time <= keys.front().time) {
        std::copy(keys.front().value, keys.front().value + n, out);
        return;
    }
    if (time >= keys.back().time) {
        std::copy(keys.back().value, keys.back().value + n, out);
        return;
    }
    // The last key at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave front.time < time < back.time, so `next` is neither the first key
    // nor the end, and both neighbours exist.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Active is an on/off value and is never blended. The time comparison keeps the division below
    // from seeing a zero span.
    if (a.step || property == AnimProperty::Active || b.time <= a.time) {
        std::copy(a.value, a.value + n, out);
        return;
    }
    // The earlier key's ease shapes the segment. With keys at 0.2 and 0.4 and a time of 0.3, the
    // fraction is 0.5; if the ease also yields 0.5, values 0 and 10 give 5.
    const float e = Evaluate(a.ease, (time - a.time) / (b.time - a.time));
    for (int i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * e;
}

// All or nothing: a throw from the JSON library or from the checks below is caught, its text goes
// to `error`, and the partly built clip is dropped.
std::shared_ptr<AnimationClip> AnimationClip::Parse(const json& j, std::string name, std::string& error) {
    if (!j.is_object()) {
        error = "a clip is a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    // Tracks the latest key or event time, which becomes the length when the JSON gives none.
    float last = 0.0f;
    try {
        clip->loop = j.value("loop", false);
        if (j.contains("tracks")) {
            for (const json& t : j.at("tracks")) {
                AnimationTrack track;
                track.path = t.value("path", std::string());
                const std::string property = t.at("property").get<std::string>();
                const auto parsed = ParseAnimProperty(property);
                if (!parsed) throw std::runtime_error("unknown property \"" + property + "\"");
                track.property = *parsed;
                for (const json& k : t.at("keys")) {
                    Keyframe key;
                    const json* time = Member(k, "t", "time");
                    const json* value = Member(k, "v", "value");
                    if (!time || !value) throw std::runtime_error("a key needs \"t\" and \"v\"");
                    key.time = time->get<float>();
                    // Written as a negated >= so that NaN, which fails every comparison, is
                    // rejected too.
                    if (!(key.time >= 0.0f)) throw std::runtime_error("a key's time is negative");
                    ReadValue(track.property, *value, key.value);
                    if (k.contains("ease")) {
                        const auto ease = ParseEase(k.at("ease").get<std::string>());
                        if (!ease) throw std::runtime_error("unknown ease \"" + k.at("ease").get<std::string>() + "\"");
                        key.ease = *ease;
                    }
                    key.step = k.value("step", false);
                    last = std::max(last, key.time);
                    track.keys.push_back(key);
                }
                // Sample's binary search needs this order. The sort is stable, so two keys at the
                // same time keep their file order and make a jump: for a pair at 0.2 in mid-track,
                // sampling at 0.2 starts from the second.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
                clip->tracks.push_back(std::move(track));
            }
        }
        if (j.contains("events")) {
            for (const json& e : j.at("events")) {
                AnimationEvent event;
                const json* time = Member(e, "t", "time");
                if (!time) throw std::runtime_error("an event needs \"t\"");
                event.time = time->get<float>();
                event.function = e.at("function").get<std::string>();
                if (event.function.empty()) throw std::runtime_error("an event needs a function name");
                // At most one argument is kept, tried in the order float, int, string. With none
                // of them the kind stays None.
                if (e.contains("float")) {
                    event.arg = AnimationEvent::Arg::Float;
                    event.floatArg = e.at("float").get<float>();
                } else if (e.contains("int")) {
                    event.arg = AnimationEvent::Arg::Int;
                    event.intArg = e.at("int").get<int>();
                } else if (e.contains("string")) {
                    event.arg = AnimationEvent::Arg::String;
                    event.stringArg = e.at("string").get<std::string>();
                }
                last = std::max(last, event.time);
                clip->events.push_back(std::move(event));
            }
            // The Animator stops at the first event beyond its time window, so an event out of
            // order would be missed. Events at the same time fire in file order.
            std::stable_sort(clip->events.begin(), clip->events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        // Keys up to 0.3 and an event at 0.5 give a length of 0.5. An explicit length replaces
        // that even when it is shorter, and playback then ends before the later keys and events.
        clip->length = j.contains("length") ? j.at("length").get<float>() : last;
        if (!(clip->length >= 0.0f)) throw std::runtime_error("the length is negative");
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    return LoadJson<AnimationClip>(path, &AnimationClip::Parse);
}

// Linear search, first match. The pointer refers into `states`, so it is good only while that
// vector is unchanged; Parse uses the result just as a yes or no while it is still adding states.
const AnimatorState* AnimatorController::Find(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

// Falls back to the first state when `defaultState` matches none, as when it was left empty. Null
// means that there are no states.
const AnimatorState* AnimatorController::Default() const {
    if (const AnimatorState* s = Find(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const json& j, std::string name, std::string& error) {
    if (!j.is_object() || !j.contains("states") || !j.at("states").is_array()) {
        error = "a controller is an object with a \"states\" array";
        return nullptr;
    }
    // Clips given by path are fetched through Resources::Load below, which needs the clip loader
    // in place.
    RegisterAnimationLoaders();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::move(name);
    try {
        controller->defaultState = j.value("defaultState", std::string());
        for (const json& s : j.at("states")) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            // Find returns only the first match, so a second state of the same name could never be
            // reached.
            if (controller->Find(state.name)) throw std::runtime_error("state \"" + state.name + "\" twice");
            state.speed = s.value("speed", 1.0f);
            state.next = s.value("next", std::string());
            // A string is the path of a shared clip. Other values are parsed in place and named
            // after controller and state, such as "popup#idle", so that log messages can tell them
            // apart.
            const json& clip = s.at("clip");
            if (clip.is_string()) {
                state.clip = Resources::Load<AnimationClip>(clip.get<std::string>());
                if (!state.clip) throw std::runtime_error("clip \"" + clip.get<std::string>() + "\" not found");
            } else {
                std::string clipError;
                state.clip = AnimationClip::Parse(clip, controller->name + "#" + state.name, clipError);
                if (!state.clip) throw std::runtime_error("state \"" + state.name + "\": " + clipError);
            }
            controller->states.push_back(std::move(state));
        }
        // Checked only after every state has been read, because a default or `next` may name a
        // state that comes later in the array.
        if (!controller->defaultState.empty() && !controller->Find(controller->defaultState))
            throw std::runtime_error("default state \"" + controller->defaultState + "\" is not a state");
        for (const auto& s : controller->states)
            if (!s.next.empty() && !controller->Find(s.next))
                throw std::runtime_error("state \"" + s.name + "\" goes on to unknown \"" + s.next + "\"");
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    return LoadJson<AnimatorController>(path, &AnimatorController::Parse);
}

// Called both when a controller is parsed and when an Animator's controller field is read, so it
// may run many times; call_once makes the registration happen once even across threads.
void RegisterAnimationLoaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::RegisterLoader<AnimationClip>([](std::string_view p) { return AnimationClip::Load(p); });
        Resources::RegisterLoader<AnimatorController>([](std::string_view p) { return AnimatorController::Load(p); });
    });
}

}  // namespace engine
