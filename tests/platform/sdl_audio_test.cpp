#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <unistd.h>

namespace wimbly {
namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& path, double seconds) {
    const uint32_t rate = 22050;
    const uint32_t frames = uint32_t(seconds * rate);
    std::string bytes;
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(char((value >> (8 * i)) & 0xFF));
    };
    bytes += "RIFF";
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) put(uint16_t(int16_t((i % 50) * 40 - 1000)), 2);
    std::ofstream(path, std::ios::binary) << bytes;
}

struct AudioCase {
    SdlAudio::Output output;
    // A sound server is named, so that the speakers are tried (on SDL's silent driver).
    bool soundServer = false;
    std::string mixerLibrary = SdlAudio::kMixerLibrary;
};

void PrintTo(const AudioCase& c, std::ostream* out) {
    *out << (c.output == SdlAudio::Output::Silent ? "silent" : "speakers") << " "
         << (c.soundServer ? "with a sound server" : "as found") << ", " << c.mixerLibrary;
}

class SdlAudioTest : public testing::TestWithParam<AudioCase> {
protected:
    void SetUp() override {
        // Never make a noise in the tests, even on a machine with speakers.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (GetParam().soundServer) setenv("PULSE_SERVER", "unix:/nonexistent", 1);
        // A folder of this process's own: the test's two forms run side by side, and one must
        // not read the sound while the other writes it.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("wimbly_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        WriteWav(folder_ / "half.wav", 0.5);
        audio_ = std::make_unique<SdlAudio>(
            folder_, [this] { return now_; }, GetParam().output, GetParam().mixerLibrary);
    }

    void TearDown() override {
        audio_.reset();
        if (GetParam().soundServer) unsetenv("PULSE_SERVER");
        std::filesystem::remove_all(folder_);
    }

    double now_ = 10;
    std::filesystem::path folder_;
    std::unique_ptr<SdlAudio> audio_;
};

TEST_P(SdlAudioTest, VoicesLastAsLongAsTheirSoundOnTheGivenClock) {
    SdlAudio& audio = *audio_;
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_TRUE(audio.Exists("half"));
    for (const char* name : {"missing", "../half", ""}) {
        EXPECT_FALSE(audio.Exists(name)) << name;
        EXPECT_EQ(audio.Play(name, {}), 0) << name;
    }

    const Audio::Voice plain = audio.Play("half", {});
    const Audio::Voice paused = audio.Play("half", {});
    const Audio::Voice looped = audio.Play("half", {.loop = true});
    const Audio::Voice stopped = audio.Play("half", {});
    const Audio::Voice fast = audio.Play("half", {.pitch = 2});
    EXPECT_NE(plain, 0);
    EXPECT_LT(plain, paused);
    EXPECT_LT(paused, looped);

    now_ = 10.2;
    audio.SetPaused(paused, true);
    audio.Stop(stopped);
    EXPECT_FALSE(audio.IsActive(stopped));
    EXPECT_TRUE(audio.IsActive(fast));

    now_ = 10.3;
    EXPECT_FALSE(audio.IsActive(fast));  // twice the pitch, half the length
    EXPECT_TRUE(audio.IsActive(plain));

    now_ = 10.49;
    EXPECT_TRUE(audio.IsActive(plain));
    now_ = 10.51;
    EXPECT_FALSE(audio.IsActive(plain));
    // An ended voice is ignored, and its number is not given again.
    audio.Adjust(plain, {.volume = 0.5f});
    audio.SetPaused(plain, true);
    EXPECT_FALSE(audio.IsActive(plain));
    EXPECT_GT(audio.Play("half", {}), fast);

    // Paused time does not count: 0.3 s were left at the pause.
    now_ = 50;
    EXPECT_TRUE(audio.IsActive(paused));
    audio.SetPaused(paused, false);
    now_ = 50.29;
    EXPECT_TRUE(audio.IsActive(paused));
    now_ = 50.31;
    EXPECT_FALSE(audio.IsActive(paused));

    // A loop goes on until stopped, or until the round under way when looping is turned off.
    now_ = 100.1;
    EXPECT_TRUE(audio.IsActive(looped));
    audio.Adjust(looped, {.loop = false});
    now_ = 100.45;
    EXPECT_TRUE(audio.IsActive(looped));
    now_ = 100.55;
    EXPECT_FALSE(audio.IsActive(looped));
}

std::string CaseName(const testing::TestParamInfo<AudioCase>& info) {
    const char* const names[] = {"Speakers", "Silent", "SoundServer", "SoundServerWithoutMixer"};
    return names[info.index];
}

// Without the mixer library the sounds are silent, as without a sound card, and last as long.
INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutSoundCard, SdlAudioTest,
    testing::Values(AudioCase{SdlAudio::Output::Speakers}, AudioCase{SdlAudio::Output::Silent},
                    AudioCase{SdlAudio::Output::Speakers, true},
                    AudioCase{SdlAudio::Output::Speakers, true, "libwimbly-no-such-mixer.so"}),
    CaseName);

}  // namespace
}  // namespace wimbly
