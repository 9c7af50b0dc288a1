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
// speakers, sees exactly the same voices start and end. With no sound card the mixer is opened on
// SDL's silent "dummy" driver just to decode the files.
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

    SdlAudio(std::filesystem::path soundFolder, std::function<double()> now,
             Output output = Output::Speakers);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when nothing is heard, by request or for want of a sound card.
    bool IsSilent() const { return silent_; }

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

    Sound* Load(std::string_view name);
    // Null for a voice that has ended, which is then forgotten.
    VoiceState* Find(Voice voice);
    double Elapsed(const VoiceState& state) const;
    bool OwnsChannel(Voice voice, const VoiceState& state) const;
    void ApplyMix(int channel, const Options& options);
    int StartChannel(Sound& sound, float pitch, bool loop);

    std::filesystem::path folder_;
    std::function<double()> now_;
    bool silent_ = true;
    bool mixerOpen_ = false;
    bool ownsAudioSubsystem_ = false;
    bool ownsAudioDriver_ = false;
    int frequency_ = 0, channels_ = 0, bytesPerFrame_ = 0;
    bool canPitch_ = false;
    std::unordered_map<std::string, std::unique_ptr<Sound>> sounds_;  // null: no such sound
    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<Voice> channelOwners_;
    Voice lastVoice_ = 0;
};

}  // namespace wimbly
