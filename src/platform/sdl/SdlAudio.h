#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace wimbly {

// Sounds of a folder (assets/sounds/<name>.ogg or .wav), each decoded whole on first use and kept.
//
// Whether a voice is active is worked out from the sound's length on the clock given, not asked of
// the mixer, so that a machine without a sound card, or a virtual clock running faster than the
// speakers, sees exactly the same voices start and end. Nothing is opened until a sound is first
// wanted: then SDL2_mixer (opened, not linked: see platform/SharedLibrary.h) and the sound card.
// Silent voices need no mixer: a WAV's length is read by SDL itself; only another kind of file
// opens the mixer on SDL's silent "dummy" driver, to decode it. Without the mixer library sounds
// are silent, as without a sound card, and that is said once.
//
// One at a time: it owns the process's mixer.
//
// Pitch is applied when a voice starts, by resampling (so a higher pitch is also shorter); a change
// of pitch through Adjust is ignored. Looping can be turned off through Adjust (the voice ends
// with the current round) but not turned on.
class SdlAudio : public Audio {
public:
    enum class Output {
        Speakers,  // the sound card, or silence when there is none
        Silent,    // never touches a sound card: tests and the scripted player
    };

    static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

    SdlAudio(std::filesystem::path soundFolder, std::function<double()> now,
             Output output = Output::Speakers, std::string mixerLibrary = kMixerLibrary);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when nothing is heard, by request or for want of a sound card.
    bool IsSilent();

    bool Exists(std::string_view sound) override;
    Voice Play(std::string_view sound, const Options& options) override;
    void Adjust(Voice voice, const Options& options) override;
    void SetPaused(Voice voice, bool paused) override;
    void Stop(Voice voice) override;
    bool IsActive(Voice voice) override;

private:
    struct Sound;
    struct VoiceState {
        int channel = -1;  // -1 when silent
        double start = 0;
        double length = 0;  // seconds of one round
        bool loop = false;
        std::optional<double> pausedAt;
        double pausedFor = 0;
    };

    // Opens the mixer and the sound card on first need; leaves silent_ set without them.
    void Open();
    void StartMixer();
    // The mixer on the silent driver, to decode what SDL cannot read; false without it.
    bool OpenDecoder();
    Sound* Load(std::string_view name);
    // Null for a voice that has ended, which is then forgotten.
    VoiceState* Find(Voice voice);
    double Elapsed(const VoiceState& state) const;
    bool OwnsChannel(Voice voice, const VoiceState& state) const;
    void ApplyMix(int channel, const Options& options);
    int StartChannel(Sound& sound, float pitch, bool loop);

    std::filesystem::path folder_;
    std::function<double()> now_;
    Output output_;
    std::string mixerLibrary_;
    bool opened_ = false;
    bool decoderTried_ = false;
    bool silent_ = true;
    bool mixerOpen_ = false;
    bool ownsAudioSubsystem_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerFrame_ = 0;
    bool canPitch_ = true;  // false only for a sound card that takes other than 16-bit samples
    std::unordered_map<std::string, std::unique_ptr<Sound>> sounds_;  // null: no such sound
    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<Voice> channelOwners_;
    Voice lastVoice_ = 0;
};

}  // namespace wimbly
