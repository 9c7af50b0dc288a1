/*
 * Plays one clip on one voice, where voice_ 0 means none. The setters store into options_ and
 * Apply passes them to a voice if there is one, so settings made before Play are kept for it.
 */
#include "framework/SoundSource.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

// Null while the component is not attached; callers test for it.
Audio* SoundSource::Output() const {
    return IsAttached() ? &GetWorld().GetPlatform().audio : nullptr;
}

void SoundSource::Apply() {
    if (Audio* audio = Output(); audio && voice_) audio->Adjust(voice_, options_);
}

void SoundSource::SetVolume(float volume) {
    options_.volume = volume;
    Apply();
}

void SoundSource::SetPitch(float pitch) {
    options_.pitch = pitch;
    Apply();
}

void SoundSource::SetPan(float pan) {
    options_.pan = pan;
    Apply();
}

void SoundSource::SetLoop(bool loop) {
    options_.loop = loop;
    Apply();
}

void SoundSource::Play() {
    Audio* audio = Output();
    if (!audio || clip_.empty()) return;
    // Resumes only a voice still active with the same clip; after SetClip names another, Play
    // starts afresh.
    if (paused_ && voice_ && voiceClip_ == clip_ && audio->IsActive(voice_)) {
        audio->Adjust(voice_, options_);
        audio->SetPaused(voice_, false);
        paused_ = false;
        return;
    }
    // Without this the old voice would sound on with its handle lost.
    Stop();
    voice_ = audio->Play(clip_, options_);
    voiceClip_ = clip_;
}

void SoundSource::Pause() {
    Audio* audio = Output();
    if (!audio || !voice_ || paused_ || !audio->IsActive(voice_)) return;
    audio->SetPaused(voice_, true);
    paused_ = true;
}

void SoundSource::Stop() {
    if (Audio* audio = Output(); audio && voice_) audio->Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

bool SoundSource::IsPlaying() const {
    Audio* audio = Output();
    return audio && voice_ && !paused_ && audio->IsActive(voice_);
}

}  // namespace wimbly
