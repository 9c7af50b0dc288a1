/*
 * Plays music and effects by setting up pooled sound sources and starting them when the matching
 * switch is on. Awake() fills the pool, and until then Source() gives null and the calls leave the
 * sources alone. Effects are later found again by clip name, as no handle is given to the caller.
 * The stored volumes and switches are shared by the setters and the play calls, so a change also
 * holds for sounds started afterwards.
 */
#include "framework/ZuAudioMgr.h"

#include "base/Log.h"
#include "engine/Object.h"

namespace wimbly {

namespace {

// The stored type must match T exactly: Hash() keeps the number 1 as a float, so "loop" given as 1
// instead of true warns and yields the fallback.
template <class T>
T OptionOr(const ZuAudioMgr::Options& options, std::string_view key, T fallback) {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    log::Warning("[ZuAudioMgr] the option \"{}\" has the wrong type; using its default", key);
    return fallback;
}

}  // namespace

void ZuAudioMgr::Awake() {
    for (int i = 0; i < m_maxAudioCount; ++i) GetObject().Add<SoundSource>();
    m_audioSources.clear();
    // The order found here fixes each source's role: the first becomes source 0, the music. With
    // the default of 16 at least 15 remain for effects.
    for (const auto& component : GetObject().Components()) {
        if (auto* source = dynamic_cast<SoundSource*>(component.get()))
            m_audioSources.emplace_back(source);
    }
}

void ZuAudioMgr::PlayBgm(const std::string& audio, bool isLooping) {
    SoundSource* music = Source(0);
    if (!music) return;
    music->Stop();
    music->SetClip(audio);
    music->SetLoop(isLooping);
    music->SetPitch(1);
    music->SetVolume(m_bgmVolume);
    // The clip is set up even while music is off, so that EnabledBgm(true) can start it later.
    if (m_bgmEnabled) music->Play();
}

void ZuAudioMgr::PauseBgm() {
    if (SoundSource* music = Source(0)) music->Pause();
}

void ZuAudioMgr::ResumeBgm() {
    if (SoundSource* music = Source(0)) music->Play();
}

void ZuAudioMgr::StopBgm() {
    if (SoundSource* music = Source(0)) music->Stop();
}

// Lasts until the next PlayBgm(), which sets the pitch back to 1.
void ZuAudioMgr::SetBgmPitch(float pitch) {
    if (SoundSource* music = Source(0)) music->SetPitch(pitch);
}

void ZuAudioMgr::SetBGMVolume(float volume) {
    m_bgmVolume = volume;
    if (SoundSource* music = Source(0)) music->SetVolume(volume);
}

void ZuAudioMgr::EnabledBgm(bool isEnabled) {
    SoundSource* music = Source(0);
    if (!music) return;
    m_bgmEnabled = isEnabled;
    if (isEnabled)
        music->Play();
    else
        music->Stop();
}

SoundSource* ZuAudioMgr::ChooseSfxSource() const {
    for (size_t i = 1; i < m_audioSources.size(); ++i) {
        SoundSource* source = m_audioSources[i].Get();
        if (source && !source->IsPlaying()) return source;
    }
    // With every effect source busy, source 1 is taken and PlaySfx() cuts off what it was playing.
    return Source(1);
}

void ZuAudioMgr::PlaySfx(const std::string& audio, const std::optional<Options>& options) {
    static const Options kNone;
    if (!options)
        log::Warning("[ZuAudioMgr] PlaySfx({}) got an odd list of options; playing it plainly",
                     audio);
    const Options& table = options ? *options : kNone;
    SoundSource* source = ChooseSfxSource();
    if (!source) return;
    source->Stop();
    source->SetClip(audio);
    // Each property is set on every play, since the source may still carry the last effect's
    // values.
    source->SetPitch(OptionOr(table, "pitch", 1.f));
    // A given volume replaces the general one instead of scaling it: 0.5 with m_sfxVolume at 0.8
    // plays at 0.5.
    source->SetVolume(OptionOr(table, "volume", m_sfxVolume));
    source->SetLoop(OptionOr(table, "loop", false));
    source->SetPan(OptionOr(table, "pan", 0.f));
    if (m_sfxEnabled) source->Play();
}

SoundSource* ZuAudioMgr::FindClip(const std::string& audio) const {
    for (const auto& handle : m_audioSources) {
        if (SoundSource* source = handle.Get(); source && source->Clip() == audio) return source;
    }
    return nullptr;
}

void ZuAudioMgr::StopSFX(const std::string& audio) {
    if (SoundSource* source = FindClip(audio)) source->Stop();
}

void ZuAudioMgr::PauseSfx(const std::string& audio) {
    if (!m_sfxEnabled) return;
    if (SoundSource* source = FindClip(audio)) source->Pause();
}

void ZuAudioMgr::ResumeSfx(const std::string& audio) {
    if (SoundSource* source = FindClip(audio)) source->Play();
}

void ZuAudioMgr::StopAllSfx() {
    for (size_t i = 1; i < m_audioSources.size(); ++i) {
        if (SoundSource* source = m_audioSources[i].Get()) source->Stop();
    }
}

// Effects already playing change too, including those started with a volume of their own.
void ZuAudioMgr::SetSFXVolume(float volume) {
    m_sfxVolume = volume;
    for (size_t i = 1; i < m_audioSources.size(); ++i) {
        if (SoundSource* source = m_audioSources[i].Get()) source->SetVolume(volume);
    }
}

// Turning effects on starts nothing by itself, unlike EnabledBgm(), which plays the music source
// again.
void ZuAudioMgr::EnabledSfx(bool isEnabled) {
    m_sfxEnabled = isEnabled;
    if (!isEnabled) StopAllSfx();
}

void ZuAudioMgr::PauseAll() {
    for (const auto& handle : m_audioSources) {
        if (SoundSource* source = handle.Get()) source->Pause();
    }
}

void ZuAudioMgr::StopAll() {
    for (const auto& handle : m_audioSources) {
        if (SoundSource* source = handle.Get()) source->Stop();
    }
}

void ZuAudioMgr::ResumeAll(const std::string&) {
    for (const auto& handle : m_audioSources) {
        if (SoundSource* source = handle.Get()) source->Play();
    }
}

void ZuAudioMgr::EnabledAll(bool isEnabled) {
    EnabledSfx(isEnabled);
    EnabledBgm(isEnabled);
}

}  // namespace wimbly
