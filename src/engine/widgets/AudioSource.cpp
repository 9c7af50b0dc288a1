/*
 * Holds at most one voice of the platform's audio, with voice_ at 0 while it has none. Play ends
 * the old voice before asking for a new one, and disabling or destroying the object ends it too.
 */
#include "engine/widgets/AudioSource.h"

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/World.h"

namespace wimbly {

void AudioSource::Bind(Binder& b) {
    b.Field("sound", sound);
    b.Field("volume", volume);
    b.Field("pitch", pitch);
    b.Field("loop", loop);
    b.Field("playOnStart", playOnStart);
    if (!sound.empty() && !GetWorld().GetPlatform().audio.Exists(sound))
        b.Fail(nullptr, "no sound \"" + sound + "\"");
}

void AudioSource::Start() {
    started_ = true;
    if (playOnStart) Play();
}

void AudioSource::OnEnable() {
    // The first enabling comes before Start, which plays then.
    if (started_ && playOnStart) Play();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    Stop();
    if (sound.empty()) return;
    Audio& audio = GetWorld().GetPlatform().audio;
    voice_ = audio.Play(sound, Options());
    if (!voice_) log::Warning("the sound \"{}\" did not play", sound);
}

void AudioSource::Stop() {
    if (!voice_) return;
    GetWorld().GetPlatform().audio.Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    // A voice that ran out by itself keeps its number here, so the audio has to be asked as well.
    return voice_ && GetWorld().GetPlatform().audio.IsActive(voice_);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (voice_) GetWorld().GetPlatform().audio.Adjust(voice_, Options());
}

}  // namespace wimbly
