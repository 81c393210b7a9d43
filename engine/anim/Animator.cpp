/*
 * Plays a controller's states on an object: each frame the system advances every enabled animator,
 * which samples its clip's tracks onto the bound targets and fires the events it has passed.
 * Entering a state resolves the track paths once, and later frames reuse those bindings by index.
 * Event methods can run arbitrary code, including a change of state or the end of the animator, so
 * a serial number raised on each entry tells the stepping code whether to go on. Animators join
 * the system's list when enabled and leave it when disabled.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/TweenTargets.h"
#include "engine/assets/Resources.h"
#include "engine/object/ComponentDescriptor.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

const std::string kNoState;

// Returns the component rather than the interface, because the caller needs a Component to hold a
// Ref to. Components already marked as destroyed are passed over.
template <class I>
Component* FirstWith(GameObject* object) {
    for (const auto& c : object->components())
        if (!c->IsDestroyed() && dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

// ----- Animator -----

void Animator::Describe(ComponentDescriptor& d) {
    d.Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Custom(
            "controller",
            [](Component& c, const nlohmann::json& j) {
                RegisterAnimationLoaders();
                const auto path = j.get<std::string>();
                auto controller = Resources::Load<AnimatorController>(path);
                if (!controller) throw std::runtime_error("animation controller \"" + path + "\" not found");
                static_cast<Animator&>(c).SetController(std::move(controller));
            },
            [](Component& to, const Component& from) {
                // The copy shares the controller but none of the playback position; it starts from
                // its own default state.
                static_cast<Animator&>(to).SetController(static_cast<const Animator&>(from).m_controller);
            });
}

// `m_state` points into the controller, so it must not outlive a swap. While the animator is
// disabled nothing is entered, and OnEnable picks the default state later.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_state = nullptr;
    m_bindings.clear();
    if (isActiveAndEnabled() && m_controller) Enter(m_controller->Default());
}

bool Animator::HasState(std::string_view state) const { return m_controller && m_controller->Find(state); }

const std::string& Animator::currentState() const { return m_state ? m_state->name : kNoState; }

// A clip without length has no fraction to report, so it reads 0 until finished and 1 afterwards.
float Animator::normalizedTime() const {
    if (!m_state || !m_state->clip || m_state->clip->length <= 0.0f) return m_finished ? 1.0f : 0.0f;
    return m_time / m_state->clip->length;
}

// Playing the current state again restarts it. An unknown name leaves the running state alone and
// returns false.
bool Animator::Play(std::string_view state, float normalizedTime) {
    const AnimatorState* target = m_controller ? m_controller->Find(state) : nullptr;
    if (!target) {
        Log::Warning("Animator: " + DebugName() + " has no state \"" + std::string(state) + "\"");
        return false;
    }
    Enter(target);
    if (normalizedTime > 0.0f && target->clip) {
        // The start point is a fraction of the clip: 0.5 of a 0.4 second clip begins at 0.2. Enter
        // has already applied time 0, so the pose is applied again here.
        m_time = std::clamp(normalizedTime, 0.0f, 1.0f) * target->clip->length;
        Apply(m_time);
    }
    return true;
}

// Shows the state's first pose at once, without waiting for a frame. Events at time 0 are left to
// the next Advance, which `m_fresh` signals. Bind has to come before Apply, which works through
// the bindings.
void Animator::Enter(const AnimatorState* state) {
    ++m_serial;
    m_state = state;
    m_time = 0.0f;
    m_fresh = true;
    m_finished = false;
    Bind();
    Apply(0.0f);
}

// Builds one binding per track, in track order, for Apply to match by index. Targets are looked up
// only here, so an object added under a track's path later is not seen until a state is entered
// again.
void Animator::Bind() {
    m_bindings.clear();
    if (!m_state || !m_state->clip || !gameObject()) return;
    for (const AnimationTrack& track : m_state->clip->tracks) {
        Binding b;
        GameObject* object = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
        if (!object) {
            Log::Warning("Animator: " + DebugName() + " clip \"" + m_state->clip->name + "\": \"" + track.path +
                         "\" not found");
        } else {
            b.object = Ref<GameObject>(object);
            if (track.property == AnimProperty::Color || track.property == AnimProperty::Alpha) {
                if (Component* g = FirstWith<IColorTarget>(object)) {
                    b.graphic = Ref<Component>(g);
                    // The interface pointer can't tell when its component has gone. `graphic`
                    // refers to the same component and must be checked before each use.
                    b.color = dynamic_cast<IColorTarget*>(g);
                }
            } else if (track.property == AnimProperty::Fill) {
                if (Component* g = FirstWith<IFillTarget>(object)) {
                    b.graphic = Ref<Component>(g);
                    b.fill = dynamic_cast<IFillTarget*>(g);
                }
            }
        }
        // Added even when the object was not found, because a skipped entry would shift every
        // later binding onto the wrong track.
        m_bindings.push_back(std::move(b));
    }
}

void Animator::Apply(float time) {
    if (!m_state || !m_state->clip) return;
    const auto& tracks = m_state->clip->tracks;
    for (std::size_t i = 0; i < tracks.size() && i < m_bindings.size(); ++i) {
        const Binding& b = m_bindings[i];
        GameObject* object = b.object.Get();
        if (!object) continue;
        // Cleared first because Sample writes only the channels that the property has.
        float v[4] = {0, 0, 0, 0};
        tracks[i].Sample(time, v);
        Transform& t = object->transform();
        switch (tracks[i].property) {
            case AnimProperty::Position: t.SetLocalPosition({v[0], v[1]}); break;
            case AnimProperty::PositionX: t.SetLocalPosition({v[0], t.localPosition().y}); break;
            case AnimProperty::PositionY: t.SetLocalPosition({t.localPosition().x, v[0]}); break;
            case AnimProperty::Scale: t.SetLocalScale({v[0], v[1]}); break;
            case AnimProperty::Rotation: t.SetLocalRotation(v[0]); break;
            case AnimProperty::Color:
                if (b.graphic.Get()) b.color->SetColor({v[0], v[1], v[2], v[3]});
                break;
            case AnimProperty::Alpha:
                if (b.graphic.Get()) {
                    // Alpha replaces one channel and keeps the current red, green and blue, so it
                    // can run beside other code that sets the colour.
                    Color c = b.color->GetColor();
                    c.a = v[0];
                    b.color->SetColor(c);
                }
                break;
            case AnimProperty::Fill:
                if (b.graphic.Get()) b.fill->SetFillAmount(v[0]);
                break;
            case AnimProperty::Active: {
                const bool active = v[0] > 0.5f;
                // Calls SetActive only on a real change, not on every frame that the track is
                // sampled.
                if (object->activeSelf() != active) object->SetActive(active);
                break;
            }
        }
    }
}

// The serial catches a state entered in the meantime, even the same one again; the other tests
// catch an animator that was destroyed or disabled.
bool Animator::StillCurrent(std::uint64_t serial) const {
    return serial == m_serial && !IsDestroyed() && isActiveAndEnabled();
}

// Fires the events with from < time <= to, so neighbouring steps never fire one twice: an event at
// 0.2 belongs to the step 0.1 to 0.2 and not to 0.2 to 0.3. A false result tells the caller to
// leave the playback state alone.
bool Animator::FireEvents(float from, float to) {
    if (!m_state || !m_state->clip) return true;
    const std::uint64_t serial = m_serial;
    const auto clip = m_state->clip;  // an event may swap the controller
    for (const AnimationEvent& event : clip->events) {
        if (event.time <= from) continue;
        if (event.time > to) break;
        if (AnimationEvents::Send(*gameObject(), event) == 0) {
            Log::Warning("Animator: " + DebugName() + " clip \"" + clip->name + "\": nothing handles event \"" +
                         event.function + "\"");
        }
        if (!StillCurrent(serial)) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (!m_state || !m_state->clip || m_finished) return;
    float step = dt * speed * m_state->speed;
    // The negated test turns NaN into 0 as well.
    if (!(step >= 0.0f)) step = 0.0f;  // backwards play is not supported
    // Several states may end within one step (short clips chained by `next`); the
    // guard keeps a ring of empty clips from spinning forever.
    for (int hops = 0; hops < 16; ++hops) {
        const AnimationClip& clip = *m_state->clip;
        const std::uint64_t serial = m_serial;
        // The first step in a state starts from -1, because a lower bound of 0 would exclude
        // events at time 0.
        float from = m_fresh ? -1.0f : m_time;
        m_fresh = false;
        float to = m_time + step;

        if (clip.loop && clip.length > 0.0f) {
            // Each completed round gets its end pose and its remaining events. With length 1.0,
            // time 0.9 and a step of 0.3, `to` is 1.2: events up to 1.0 fire, then the new round
            // runs from its start to 0.2.
            while (to > clip.length) {
                Apply(clip.length);
                if (!FireEvents(from, clip.length)) return;
                to -= clip.length;
                from = -1.0f;  // the next loop's events at time 0
            }
            // The time and pose are updated before the events, so a method called by one sees the
            // new position.
            m_time = to;
            Apply(m_time);
            FireEvents(from, m_time);
            return;
        }
        if (to < clip.length) {
            m_time = to;
            Apply(m_time);
            FireEvents(from, m_time);
            return;
        }
        // Reached when the clip ends in this step, and also by a looping clip of length 0, which
        // has no round to repeat. `next` is looked up before the events run, and is used only if
        // they left this state in place.
        const AnimatorState* next = m_state->next.empty() ? nullptr : m_controller->Find(m_state->next);
        m_time = clip.length;
        m_finished = next == nullptr;  // before the events, which may hide the object
        Apply(m_time);
        if (!FireEvents(from, m_time) || !StillCurrent(serial) || !next) return;
        // The time left over carries into the next state: length 0.3, time 0.25 and a step of 0.1
        // leave 0.05.
        step = to - clip.length;
        Enter(next);
    }
}

// Each enabling starts again from the default state; the earlier position isn't resumed.
void Animator::OnEnable() {
    if (AnimatorSystem* system = AnimatorSystem::Get()) system->Register(this);
    if (m_controller) Enter(m_controller->Default());
}

// Uses Find rather than Get, so that disabling never creates a system just to leave it.
void Animator::OnDisable() {
    if (AnimatorSystem* system = AnimatorSystem::Find()) system->Unregister(this);
}

// ----- AnimatorSystem -----

AnimatorSystem* AnimatorSystem::Get() {
    Application* app = Application::Current();
    return app ? &app->GetOrAddSystem<AnimatorSystem>() : nullptr;
}

AnimatorSystem* AnimatorSystem::Find() {
    Application* app = Application::Current();
    return app ? app->FindSystem<AnimatorSystem>() : nullptr;
}

// A second entry would advance the animator twice per frame.
void AnimatorSystem::Register(Animator* animator) {
    const Ref<Animator> ref(animator);
    if (std::find(m_animators.begin(), m_animators.end(), ref) == m_animators.end()) m_animators.push_back(ref);
}

void AnimatorSystem::Unregister(Animator* animator) {
    const Ref<Animator> ref(animator);
    // Left as a null entry while a pass may be walking the list; the pass compacts.
    for (auto& r : m_animators)
        if (r == ref) r = Ref<Animator>();
}

void AnimatorSystem::OnFrame(FramePhase) {
    const std::size_t count = m_animators.size();  // enabled during the pass: next frame
    // Walks by index because an animator enabled during the pass may grow the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = m_animators[i].Get();
        if (!animator || !animator->isActiveAndEnabled()) continue;
        animator->Advance(animator->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    // Removes the entries cleared by Unregister along with those whose animator no longer exists.
    std::erase_if(m_animators, [](const Ref<Animator>& r) { return !r.Get(); });
}

bool AnimatorSystem::HasWorkUnderWay() const {
    return std::any_of(m_animators.begin(), m_animators.end(), [](const Ref<Animator>& r) {
        const Animator* animator = r.Get();
        return animator && animator->isActiveAndEnabled() && animator->isPlaying();
    });
}

}  // namespace engine
