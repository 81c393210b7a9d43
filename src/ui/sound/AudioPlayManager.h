// AudioPlayManager: the background music: which track plays, at what volume, the music
// switch, and silence while a rewarded video plays.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
class ComponentDescriptor;
}

// Sits on an object with a child "BgMusicPlay" that carries the music's (looping) source.
// All state is class-wide: the first manager to start while no music source lives takes
// that source and picks the first track from "Nowpanle"; later screens switch tracks with
// change(). Every operation leaves the source alone when there is none.
class AudioPlayManager : public engine::Component {
public:

    // Switches to the track of that name ("Sound/<name>"); with music off the clip is only
    // put in place, for switching music on later.
    static void change(const std::string& name);
    // 0.6 for "主界面", 0.8 for "战斗", 1 for any other name.
    static float AudioVolume(std::string_view name);
    // Sets the switch and stores it; off stops the music, on plays it at volume 1.
    static void SetClose(bool close);
    // Volume 0 while an advert plays; the track keeps running.
    static void Mute();
    // Volume 1 (not the track's own) unless music is off.
    static void Recover();
    static void Stop();
    static void play();
    static bool IsSoundClose() { return soundClose; }
    // The switch on again, as a new run has it before it reads the stored setting; nothing is
    // stored or played.
    static void ResetSwitch() { soundClose = false; }
    static engine::AudioSource* GetBgMusicAudio();
    static AudioPlayManager* GetAudioPlayManagerInstance();

    static void Describe(engine::ComponentDescriptor& d) {}

protected:
    void Start() override;

private:
    static inline engine::Ref<engine::AudioSource> bgAudioSurce;
    static inline engine::Ref<AudioPlayManager> instance;
    static inline bool soundClose = false;
};
