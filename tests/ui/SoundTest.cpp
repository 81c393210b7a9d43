// Sound effects on pooled players and the background music with its switch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "UiFixture.h"
#include "core/PoolManager.h"
#include "data/SaveDataManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Settings.h"
#include "engine/ui/Button.h"
#include "services/AdManager.h"
#include "services/RewardVideoService.h"
#include "ui/SoundManager.h"
#include "ui/sound/AudioPlayManager.h"
#include "ui/sound/SoundPlay.h"

namespace {

// Checks the two sound paths: short effects, which SoundManager plays on SoundPlay objects taken
// from a pool, and background music, which AudioPlayManager plays on one shared source. Each path
// has its own off switch, kept in the save data as 1 for off and 0 for on. Effects are checked
// through the names the fixture records and the returned players, music through the source's clip,
// volume and playing state. Tests that restart the UI flush the save first, so that the new start
// finds the stored values.
class SoundTest : public UiFixture {
protected:
    // Dereferences without a check, so it needs the music source to exist; MusicClip below copes
    // with a missing source or clip and returns an empty string.
    static engine::AudioSource& Music() { return *AudioPlayManager::GetBgMusicAudio(); }
    static std::string MusicClip() {
        auto* source = AudioPlayManager::GetBgMusicAudio();
        return source && source->clip ? source->clip->name : "";
    }
};

TEST_F(SoundTest, TwoEffectsOfOneFramePlayTogetherAtTheirClipVolumes) {
    SoundPlay* arrow = SoundManager::Instance().PlaySound("攻击-弓箭");
    SoundPlay* click = SoundManager::Instance().PlaySound("button");
    ASSERT_TRUE(arrow && click);
    ASSERT_TRUE(arrow->mAudioPlayer.Get() && click->mAudioPlayer.Get());
    // The first player is still busy, so the second effect must get another one.
    EXPECT_NE(arrow, click);
    EXPECT_FLOAT_EQ(arrow->mAudioPlayer->volume(), 0.4f);
    EXPECT_FLOAT_EQ(click->mAudioPlayer->volume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::GetClipVolume("攻击-合成首发"), 0.2f);
    EXPECT_FLOAT_EQ(SoundManager::GetClipVolume("胜利"), 1.0f);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"攻击-弓箭", "button"}));
}

TEST_F(SoundTest, APlayerGoesBackToThePoolWhenItsClipHasEnded) {
    SoundPlay* click = SoundManager::Instance().PlaySound("button");
    ASSERT_NE(click, nullptr);
    const auto clip = engine::Resources::Load<engine::AudioClip>("Sound/button");
    ASSERT_NE(clip, nullptr);
    // Taken from the clip itself, so the wait below stays right if the sound is replaced by one of
    // another length.
    const float length = clip->length();
    // Nothing waits in the pool while the only player is in use.
    EXPECT_EQ(PoolManager::Instance().Waiting("SoundPrefab"), 0u);
    // The extra 0.05 seconds carry the clock past the end of the clip.
    StepSeconds(length + 0.05);
    EXPECT_EQ(PoolManager::Instance().Waiting("SoundPrefab"), 1u);
    EXPECT_TRUE(click->isRecycled);
    // The next effect takes the idle player instead of a new copy.
    EXPECT_EQ(SoundManager::Instance().PlaySound("button"), click);
}

TEST_F(SoundTest, ANameWithoutAClipPlaysNothing) {
    // The caller gets null for an unknown name, and the name is not recorded as played either.
    EXPECT_EQ(SoundManager::Instance().PlaySound("没有这个声音"), nullptr);
    EXPECT_TRUE(SoundNames().empty());
}

TEST_F(SoundTest, SwitchingEffectsOffIsStoredAndSurvivesARestart) {
    SoundPlay* playing = SoundManager::Instance().PlaySound("战斗-合成");
    ASSERT_NE(playing, nullptr);
    ASSERT_TRUE(playing->mAudioPlayer.Get());
    SoundManager::Instance().SetSoundClose(true);
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(SaveDataManager::LoadInt("SoundSetting", -1), 1);
    EXPECT_TRUE(playing->mAudioPlayer->isPlaying());  // what sounds already plays on
    // Null is also the answer while effects are off, so callers must expect it even for a clip
    // that exists.
    EXPECT_EQ(SoundManager::Instance().PlaySound("button"), nullptr);
    SaveDataManager::Flush();
    RestartUi();
    EXPECT_EQ(SoundManager::Instance().PlaySound("button"), nullptr);
    SoundManager::Instance().SetSoundClose(false);
    EXPECT_EQ(SaveDataManager::LoadInt("SoundSetting", -1), 0);
    EXPECT_NE(SoundManager::Instance().PlaySound("button"), nullptr);
}

TEST_F(SoundTest, TheFirstTrackFollowsTheScreenShownLast) {
    // Nothing has been stored under "Nowpanle" by this test yet, and the main screen's track plays
    // at 0.6.
    EXPECT_EQ(MusicClip(), "Sound/主界面");
    EXPECT_FLOAT_EQ(Music().volume(), 0.6f);
    // The key must be spelled exactly like this to be found; 1 selects the battle track, which
    // starts at 0.8.
    SaveDataManager::SaveInt("Nowpanle", 1);
    SaveDataManager::Flush();
    RestartUi();
    EXPECT_EQ(MusicClip(), "Sound/战斗");
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundTest, WithMusicOffATrackIsOnlyPutInPlaceAndComesBackAtFullVolume) {
    AudioPlayManager::SetClose(true);
    EXPECT_EQ(SaveDataManager::LoadInt("AudioPlaySetting", -1), 1);
    EXPECT_FALSE(Music().isPlaying());
    // Changing the track while music is off swaps the clip but must not start it.
    AudioPlayManager::change("战斗");
    EXPECT_EQ(MusicClip(), "Sound/战斗");
    EXPECT_FALSE(Music().isPlaying());
    AudioPlayManager::SetClose(false);
    EXPECT_TRUE(Music().isPlaying());
    // Full volume, not the 0.8 this track has when it is the first one after a start.
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
}

TEST_F(SoundTest, AfterAnAdvertTheMusicComesBackAtFullVolume) {
    ASSERT_FLOAT_EQ(Music().volume(), 0.6f);
    // Muting only takes the volume to 0; the source runs on, so the track keeps its place.
    AudioPlayManager::Mute();
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_TRUE(Music().isPlaying());
    AudioPlayManager::Recover();
    // Recover does not bring back the earlier 0.6 but goes to 1.
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);

    // With the switch off, the same pair of calls must neither restart the music nor raise its
    // volume, or an advert would turn it on again.
    AudioPlayManager::SetClose(true);
    AudioPlayManager::Mute();
    AudioPlayManager::Recover();
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    EXPECT_FALSE(Music().isPlaying());
}

// The stand-in advert is silent over the music: the music is muted just before the video and
// comes back when it closes, with the whole game wired as it starts.
TEST_F(SoundTest, TheMusicIsMutedWhileTheStandInAdvertPlaysAndBackWhenItCloses) {
    // Both settings are made before the advert is requested: 0.2 seconds to load and a video 1
    // second long.
    engine::Settings::Set(RewardVideoService::kLoadSecondsSetting, "0.2");
    engine::Settings::Set(RewardVideoService::kLengthSecondsSetting, "1");
    ASSERT_FLOAT_EQ(Music().volume(), 0.6f);
    AdManager& ads = AdManager::Instance();
    ads.LoadRewardVideo(AdType::DoubleReward);
    // Each round advances game time by 0.05 seconds and real time by at least 10 milliseconds, so
    // loading can progress on either clock. After 500 rounds, 25 seconds of game time, the loop
    // gives up and the assertion below fails instead of the test hanging.
    for (int i = 0; i < 500 && !ads.isLoaded(); ++i) {
        StepSeconds(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(ads.isLoaded());
    ads.ShowRewardVideo();
    ASSERT_TRUE(ads.isShowing());
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
    // This is longer than the 1-second video, so the music must stay muted after its end until the
    // advert is closed.
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(Music().volume(), 0.0f) << "silent for the whole video";
    engine::GameObject* close = engine::GameObject::FindGlobal("AdvertOverlay/Panel/CloseButton");
    ASSERT_NE(close, nullptr);
    // Pressed directly rather than tapped, and the results are checked without another frame.
    close->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(ads.isShowing());
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundTest, ButtonsWithSoundComponentsSoundOnClick) {
    // Three objects: a button whose sound is chosen by type number, a button whose sound is given
    // by name, and a popup without a button, whose sound needs no click.
    WriteAsset("ui_prefab/common/SoundButtons.json", R"({ "name": "Buttons", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "size": [0,0]},
      "children": [
        {"name": "reward", "rect": {"pos": [-200, 0], "size": [150, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SoundEffectObj", "soundObjType": 4}]},
        {"name": "named", "rect": {"pos": [200, 0], "size": [150, 100]},
         "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SoundEffect", "soundName": "胜利"}]},
        {"name": "popup", "rect": {"pos": [0, 300], "size": [150, 100]}, "components": [{"type": "SoundEffectObj", "soundObjType": 1}]}
      ]})");
    auto prefab = engine::Resources::Load<engine::Template>("ui_prefab/common/SoundButtons");
    ASSERT_TRUE(prefab);
    engine::GameObject* buttons = engine::Instantiate(*prefab, engine::GameObject::FindGlobal("Dialog/DialogRoot/NormalUI"));
    ASSERT_NE(buttons, nullptr);
    StepFrame();
    // The popup, type 1, has sounded just by appearing, while the two buttons are still silent.
    EXPECT_EQ(SoundNames(), std::vector<std::string>{"弹出框开-正常"});
    // Drops the popup's sound, so the list below holds only what the two taps cause, in tapping
    // order.
    ClearSounds();
    Tap(*buttons->Find("reward"));
    Tap(*buttons->Find("named"));
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"获取奖励&金币点击", "胜利"}));
}

}  // namespace
