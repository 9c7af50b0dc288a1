#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/Audio.h"

namespace wimbly {

// Plays one sound of assets/sounds by name; it falls silent when its object is disabled or
// destroyed. With `playOnStart` it plays at start and again whenever it is enabled later.
//
//   <AudioSource sound="rain" volume="0.6" loop="true" playOnStart="true"/>
class AudioSource : public Component {
public:
    std::string sound;
    float volume = 1, pitch = 1;
    bool loop = false, playOnStart = false;

    // Plays from the start, ending the sound it was playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Takes effect at once on a sound that plays.
    void SetVolume(float value);

    void Bind(Binder& b) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    Audio::Options Options() const { return {volume, pitch, 0, loop}; }
    Audio::Voice voice_ = 0;
    bool started_ = false;
};

}  // namespace wimbly
