/*
 * Tests the audio manager against a recording device, so each check can compare what the manager
 * holds in its sources with what the device was told to sound. Source 0 carries the music and the
 * other fifteen take effects. The cases cover reuse of effect sources, options given as name and
 * value pairs, the music and effect switches, and pausing.
 */
#include <gtest/gtest.h>

#include "../engine/FakePlatform.h"
#include "RecordingAudio.h"
#include "base/Log.h"
#include "framework/ZuAudioMgr.h"

namespace wimbly {
namespace {

using Sounds = std::vector<std::string>;

// Members are built in the order declared: the devices, the platform that refers to them, the
// world on that platform, and last the manager, which the tests then share through one reference.
struct AudioTest : ::testing::Test {
    testing::FakeDisplay display;
    testing::FakeDevice device;
    testing::RecordingAudio audio;
    testing::OfflineNetwork network;
    Platform platform{device, display, audio, network};
    World world{platform};
    ZuAudioMgr& mgr = *Singleton<ZuAudioMgr>::Instance();
};

TEST_F(AudioTest, MakesItsPoolOnItsOwnObject) {
    EXPECT_EQ(mgr.GetObject().Path(), "ReZuzivarirozi/Singletons/~ZuAudioMgr");
    ASSERT_EQ(mgr.m_audioSources.size(), 16u);
    EXPECT_EQ(mgr.Source(0), mgr.GetObject().Get<SoundSource>());
}

TEST_F(AudioTest, SixteenthEffectTakesOverTheFirstEffectSource) {
    // Fifteen effect sources meet sixteen effects: fx1 to fx15 fill sources 1 to 15, and fx16 goes
    // back to source 1. That ends fx1, so fifteen voices sound, not sixteen, and the music source
    // stays empty.
    for (int i = 1; i <= 16; ++i) mgr.PlaySfx("fx" + std::to_string(i));
    EXPECT_EQ(mgr.Source(1)->Clip(), "fx16");
    EXPECT_EQ(mgr.Source(15)->Clip(), "fx15");
    EXPECT_EQ(mgr.Source(0)->Clip(), "");
    const Sounds sounding = audio.Sounding();
    EXPECT_EQ(sounding.size(), 15u);
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "fx1"), 0);
    EXPECT_EQ(sounding.back(), "fx16");
}

TEST_F(AudioTest, OptionsComeFromTheTableOrTheDefaults) {
    mgr.SetSFXVolume(0.4f);
    mgr.PlaySfx("tick", "pitch", 1.5, "loop", true, "pan", -1);
    const auto& first = audio.voices.at(audio.last).options;
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.pan, -1);

    // An odd list, a wrong type and no options at all all play plainly rather than fail.
    mgr.PlaySfx("click", "pitch");
    mgr.PlaySfx("right", "loop", 2.0f);
    mgr.PlaySfx("wrong");
    // The last three voices are the three calls above. Each keeps the effect volume of 0.4 set
    // earlier and otherwise has pitch 1, pan 0 and no loop.
    for (int voice = audio.last - 2; voice <= audio.last; ++voice)
        EXPECT_EQ(audio.voices.at(voice).options, (Audio::Options{0.4f, 1, 0, false}));
    EXPECT_FALSE(ZuAudioMgr::Hash("pitch").has_value());
    EXPECT_EQ(ZuAudioMgr::Hash()->size(), 0u);

    // Only the odd list is worth a warning; a call without options, as the game makes for its
    // click on every touch, is not.
    auto warnings = [] {
        int count = 0;
        for (const std::string& line : log::Recent())
            count += line.find("odd list of options") != std::string::npos;
        return count;
    };
    // The odd list played earlier in this test has already logged its warning, so only the change
    // in the count is checked.
    const int before = warnings();
    mgr.PlaySfx("click", ZuAudioMgr::Options{});
    mgr.PlaySfx("wrong");
    EXPECT_EQ(warnings(), before);
    mgr.PlaySfx("click", "pitch");
    EXPECT_EQ(warnings(), before + 1);
}

TEST_F(AudioTest, SwitchesHoldClipsWithoutSoundingThem) {
    // Effects off: the clip is taken but silent, and ResumeSfx sounds it whatever the switch.
    mgr.EnabledSfx(false);
    mgr.PlaySfx("cheer");
    EXPECT_EQ(audio.Sounding(), Sounds{});
    mgr.ResumeSfx("cheer");
    EXPECT_EQ(audio.Sounding(), Sounds{"cheer"});
    mgr.StopAllSfx();

    // Music off: PlayBgm only holds the clip; switching on plays it; StopSFX of it stops it.
    mgr.EnabledSfx(true);
    mgr.EnabledBgm(false);
    mgr.PlayBgm("music", true);
    EXPECT_EQ(audio.Sounding(), Sounds{});
    mgr.EnabledBgm(true);
    EXPECT_EQ(audio.Sounding(), Sounds{"music"});
    EXPECT_TRUE(audio.voices.at(audio.last).options.loop);
    mgr.PlaySfx("click");
    mgr.EnabledSfx(false);
    EXPECT_EQ(audio.Sounding(), Sounds{"music"});
    // Music answers to the effect call as well, because the clip is found by name, even with
    // effects switched off.
    mgr.StopSFX("music");
    EXPECT_EQ(audio.Sounding(), Sounds{});
}

TEST_F(AudioTest, MusicSwitchWithoutClipOrPoolDoesNothing) {
    mgr.EnabledBgm(false);
    mgr.EnabledBgm(true);
    EXPECT_TRUE(mgr.isBgmEnabled());
    EXPECT_EQ(audio.voices.size(), 0u);

    // With no sources left, switching music off does not even change the switch, and play calls
    // reach no voice.
    mgr.m_audioSources.clear();
    mgr.EnabledBgm(false);
    EXPECT_TRUE(mgr.isBgmEnabled());
    mgr.PlaySfx("click");
    mgr.PlayBgm("music", true);
    EXPECT_EQ(audio.voices.size(), 0u);
}

TEST_F(AudioTest, PausedMusicCarriesOnAndPausedEffectSourceIsFree) {
    mgr.PlayBgm("music", true);
    const auto voice = audio.last;
    mgr.PauseBgm();
    mgr.ResumeBgm();
    // The same voice number shows that resuming continued the old voice; starting the clip again
    // would have given a new one.
    EXPECT_EQ(audio.last, voice);
    EXPECT_FALSE(audio.voices.at(voice).paused);

    mgr.PlaySfx("tick");
    mgr.PauseSfx("tick");
    // The tick went to source 1, and once paused that source is offered again for the next effect.
    EXPECT_EQ(mgr.ChooseSfxSource(), mgr.Source(1));
}

}  // namespace
}  // namespace wimbly
