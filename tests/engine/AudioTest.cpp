/*
 * Checks sound from loading a clip to playing it. The fixture's listener writes each start into
 * `played`, and sources on spawned objects play against the time that StepSeconds moves on, so the
 * tests do not wait for real sound. A test that needs a file of its own writes it with WriteAsset
 * before it loads the path. The tests after the fixture's own go straight to the WAV, Ogg and
 * synthesis code, and the last one to the SDL backend.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/object/GameObject.h"
#include "support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Resources;

namespace {

// The result is null when the path has no clip or its file cannot be read.
std::shared_ptr<const AudioClip> Clip(std::string_view path) { return Resources::Load<AudioClip>(path); }

// A WAV file of `seconds` of silence at 8 kHz, mono.
std::string SilentWav(double seconds) {
    AudioClip clip;
    clip.sampleRate = 8000;
    // One sample per 1/8000 s, so 1.5 s gives 12000 samples; a part of a sample is cut off.
    clip.samples.assign(static_cast<std::size_t>(seconds * 8000), 0);
    return clip.ToWav();
}

}  // namespace

class AudioTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = AudioSystem::Get();
        // One-shot plays are marked with " once", so a test can tell PlayOneShot from Play by the
        // entry alone.
        audio->SetPlayListener([this](const AudioSource& source, const AudioClip& clip, bool oneShot) {
            played.push_back(clip.name + (oneShot ? " once" : ""));
        });
    }

    AudioSource* Source(const std::string& name = "Player") { return Spawn(name).AddComponent<AudioSource>(); }

    AudioSystem* audio = nullptr;
    std::vector<std::string> played;
};

TEST_F(AudioTest, EverySoundOfTheGameHasAPlaceholder) {
    for (const char* name : {"button", "弹出框开-正常", "获取奖励&金币点击", "战斗-滑动", "战斗-合成", "攻击-弓箭",
                             "攻击-合成首发", "胜利", "失败", "突破开始", "突破成功", "突破失败", "叹号", "心1",
                             "主界面", "战斗"}) {
        auto clip = Clip(std::string("Sound/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        // The upper bound catches a recipe whose length is out of all proportion.
        EXPECT_LT(clip->length(), 30.0f) << name;
        EXPECT_FALSE(clip->samples.empty()) << name;
    }
    // A clip can load and still leave a complaint in the log, so the log has to be free of
    // problems too.
    EXPECT_EQ(logs().ProblemCount(), 0u) << logs().Dump();
}

TEST_F(AudioTest, UnknownAndUnsafeNamesGiveNoClip) {
    EXPECT_FALSE(Clip("Sound/no such sound"));
    // This path lies outside "Sound/", and the next one climbs out of it with "..".
    EXPECT_FALSE(Clip("image/button"));
    EXPECT_FALSE(Clip("Sound/../sounds"));
}

TEST_F(AudioTest, ARealFileWinsOverThePlaceholder) {
    WriteAsset("Sound/button.wav", SilentWav(1.5));
    auto clip = Clip("Sound/button");
    ASSERT_TRUE(clip);
    // The rate and the length are those of the file just written: 12000 samples at 8000 a second
    // make 1.5 s.
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
}

TEST_F(AudioTest, AFileThatIsNotAWavGivesNoClipAndSaysSo) {
    WriteAsset("Sound/button.wav", "this is not audio");
    // This name has a placeholder, but a damaged file does not fall back to it; the load fails and
    // the log tells why.
    EXPECT_FALSE(Clip("Sound/button"));
    EXPECT_TRUE(logs().Contains("not a readable WAV"));
}

TEST_F(AudioTest, OneShotPlaysForTheClipsLengthThenStops) {
    WriteAsset("Sound/tick.wav", SilentWav(0.5));
    AudioSource* source = Source();
    source->PlayOneShot(Clip("Sound/tick"), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // At 0.4 s the 0.5 s clip still sounds, and at 0.6 s it is over. The 0.1 s on either side
    // leaves room for whole frames.
    StepSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(played, (std::vector<std::string>{"Sound/tick once"}));
}

TEST_F(AudioTest, LoopingClipKeepsPlayingUntilStopped) {
    AudioSource* music = Source("BgMusicPlay");
    music->clip = Clip("Sound/主界面");
    music->loop = true;
    music->bus = engine::AudioBus::Music;
    music->Play();
    // Two and a half lengths, taken from the clip itself, go past two ends whatever the
    // placeholder's duration is; without the loop the source would have stopped at the first.
    StepSeconds(music->clip->length() * 2.5);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    AudioSource* a = Source("A");
    a->clip = Clip("Sound/战斗");
    a->loop = true;
    a->Play();
    a->PlayOneShot(Clip("Sound/button"));
    // The source has a loop and a one-shot running, and isPlaying counts both, so switching the
    // object off has to end the two of them.
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());

    AudioSource* b = Source("B");
    b->clip = Clip("Sound/战斗");
    b->loop = true;
    b->Play();
    engine::Destroy(b->gameObject());
    // Nothing is left to ask here, as b may be gone already; the frames only show that updating
    // the audio copes with a source destroyed while it played.
    StepFrame();
    StepFrame();
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenEnabledAndInactiveSourcesStaySilent) {
    auto& object = Spawn("Jingle");
    // The object is switched off before the component is added, so the clip and playOnAwake are in
    // place when it is first enabled.
    object.SetActive(false);
    auto* source = object.AddComponent<AudioSource>();
    source->clip = Clip("Sound/胜利");
    source->playOnAwake = true;
    // A Play on an inactive object is dropped, not kept for later: `played` ends with a single
    // entry, the one from enabling.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(played, (std::vector<std::string>{"Sound/胜利"}));
}

TEST_F(AudioTest, PlaysWhileTheAppIsPausedWaitUntilItResumes) {
    WriteAsset("Sound/tick.wav", SilentWav(0.2));
    AudioSource* source = Source();
    source->PlayOneShot(Clip("Sound/tick"));
    app().SetPaused(true);
    // A full second passes over a 0.2 s sound, yet it counts as playing because its time stands
    // still during the pause. The 0.3 s after resuming are enough to end it.
    StepSeconds(1.0);
    EXPECT_TRUE(source->isPlaying());
    app().SetPaused(false);
    StepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TemplatesSetTheSourceFields) {
    auto tpl = engine::Template::Parse(R"({"name": "Music", "children": [{"name": "BgMusicPlay", "components": [
        {"type": "AudioSource", "clip": "Sound/战斗", "loop": true, "volume": 0.8, "bus": "music", "playOnAwake": true}]}]})",
                                       "inline");
    ASSERT_TRUE(tpl) << logs().Dump();
    engine::GameObject* root = engine::Instantiate(tpl);
    ASSERT_TRUE(root) << logs().Dump();
    auto* music = root->Find("BgMusicPlay")->GetComponent<AudioSource>();
    // A fatal check, because the next line reads through the clip.
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name, "Sound/战斗");
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_EQ(music->bus, engine::AudioBus::Music);
    // No frame has been stepped, so playOnAwake took effect during Instantiate.
    EXPECT_TRUE(music->isPlaying());
}

// ----- clips and synthesis -----

TEST(AudioClipTest, WavRoundTripKeepsSamplesAndLength) {
    AudioClip clip;
    clip.sampleRate = 11025;
    clip.channels = 2;
    // Two channels share these eight values, which makes four frames and a length of 4/11025 s.
    // The list includes both ends of the 16-bit range, where a wrong conversion would show.
    clip.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    auto back = AudioClip::FromWav(clip.ToWav(), "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 11025);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_DOUBLE_EQ(back->lengthSeconds, 4.0 / 11025.0);
}

TEST(AudioClipTest, OggLengthComesFromTheLastPage) {
    // Identification header (rate 44100) on the first page, granule 88200 on the last.
    std::string ogg = "OggS";
    // Fills up the 27-byte page header and its one-entry segment table, so the packet starts at
    // byte 28.
    ogg += std::string(24, '\0');
    ogg += "\x01vorbis";
    // The explicit length is needed because a plain string literal would end at its first zero
    // byte. These are the four version bytes and the channel count, 2.
    ogg += std::string("\0\0\0\0\x02", 5);
    ogg += std::string("\x44\xAC\x00\x00", 4);  // 44100
    ogg += std::string(20, '\0');
    ogg += "OggS";
    // Version and flags take two bytes; the granule position follows as eight bytes, lowest first.
    ogg += std::string(2, '\0');
    ogg += std::string("\x88\x58\x01\x00\x00\x00\x00\x00", 8);  // 88200
    ogg += std::string(16, '\0');
    // 88200 samples at 44100 a second are 2 s.
    EXPECT_DOUBLE_EQ(engine::OggVorbisLength(ogg), 2.0);
    // A negative result means that no length could be found, which keeps it apart from an empty
    // sound of length 0.
    EXPECT_LT(engine::OggVorbisLength("OggS but nothing else"), 0.0);
}

TEST(AudioClipTest, SynthesisIsRepeatableAndFollowsTheRecipe) {
    std::string error;
    auto recipe = engine::ParseSynthRecipe(nlohmann::json::parse(R"({"kind": "whoosh", "duration": 0.5})"), error);
    ASSERT_TRUE(recipe) << error;
    auto a = engine::Synthesize(*recipe, "Sound/x", 8000);
    auto b = engine::Synthesize(*recipe, "Sound/x", 8000);
    EXPECT_EQ(a->samples, b->samples);
    // 0.5 s at 8000 samples a second.
    EXPECT_EQ(a->samples.size(), 4000u);
    EXPECT_FLOAT_EQ(a->length(), 0.5f);
    bool sounds = false;
    // The right number of samples could still be pure silence, so at least one must differ from
    // zero.
    for (auto s : a->samples) sounds = sounds || s != 0;
    EXPECT_TRUE(sounds);
}

TEST(AudioClipTest, DamagedRecipesAreRefused) {
    // An unknown kind, an enormous duration, a music recipe with nothing but its kind, a volume
    // given as text, and an array in place of an object.
    for (const char* bad : {R"({"kind": "kazoo"})", R"({"kind": "tone", "duration": 1e9})", R"({"kind": "music"})",
                            R"({"kind": "tone", "volume": "loud"})", R"([1, 2])"}) {
        std::string error;
        EXPECT_FALSE(engine::ParseSynthRecipe(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// The mixer backend of the window build, on SDL's silent "dummy" device so that it runs
// anywhere; skipped where SDL has no audio at all.
TEST(AudioSdlBackendTest, PlaysStopsAndGrowsItsChannelsOnTheDummyDevice) {
    // SDL reads this variable when its audio starts, so it must be set before the backend is made.
    // The 1 replaces any value already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::MakeSdlAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    std::string error;
    auto clip = engine::Synthesize(*engine::ParseSynthRecipe(nlohmann::json::parse(R"({"kind": "chime", "duration": 2})"), error), "Sound/c");

    const auto once = backend->Play(*clip, 0.5f, false);
    const auto looped = backend->Play(*clip, 1.0f, true);
    // Voice 0 stands for a play that did not start.
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(backend->IsPlaying(once));
    backend->SetVolume(once, 1.0f);
    backend->Stop(once);
    EXPECT_FALSE(backend->IsPlaying(once));
    // Stopping one voice must leave the other alone, although both play the same clip.
    EXPECT_TRUE(backend->IsPlaying(looped));

    std::vector<engine::VoiceId> many;
    // Forty more voices on top of the looped one have to sound together. The clip lasts 2 s, so
    // the early ones should not have run out when they are checked.
    for (int i = 0; i < 40; ++i) many.push_back(backend->Play(*clip, 0.1f, false));
    for (auto v : many) EXPECT_TRUE(backend->IsPlaying(v));

    // A file the mixer decodes itself gets its length from the decoded sound.
    AudioClip file;
    file.name = "Sound/file";
    // Only the encoded bytes are set and no samples, so the length is not known until Prepare has
    // decoded them.
    file.encoded = SilentWav(0.75);
    backend->Prepare(file);
    EXPECT_NEAR(file.length(), 0.75f, 0.01f);
    EXPECT_NE(backend->Play(file, 1.0f, false), 0u);
}
