#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/Audio.h"

namespace wimbly {

// One voice's worth of sound on an object: a clip (a file of assets/sounds, by name) with its
// volume, pitch, pan and loop flag, played through the platform's audio. The voice stops when the
// component goes. Beside the engine's AudioSource it can pause and carry on, and pan, which the
// audio manager's pool offers its callers.
class SoundSource : public Component {
public:
    const std::string& Clip() const { return clip_; }
    void SetClip(std::string clip) { clip_ = std::move(clip); }

    float Volume() const { return options_.volume; }
    void SetVolume(float volume);
    float Pitch() const { return options_.pitch; }
    // Heard from the next Play: the platform resamples a sound as it starts.
    void SetPitch(float pitch);
    float Pan() const { return options_.pan; }
    void SetPan(float pan);
    bool Loop() const { return options_.loop; }
    void SetLoop(bool loop);

    // Starts the clip from its beginning; a paused voice of the same clip carries on instead.
    void Play();
    void Pause();
    void Stop();
    // Sounding now: started, not yet over, and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

    void OnDestroy() override { Stop(); }

private:
    Audio* Output() const;
    void Apply();

    std::string clip_, voiceClip_;
    Audio::Options options_;
    Audio::Voice voice_ = 0;
    bool paused_ = false;
};

}  // namespace wimbly
