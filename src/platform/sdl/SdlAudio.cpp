#include "platform/sdl/SdlAudio.h"

#include <cstdlib>

#include "base/Log.h"
#include "platform/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace wimbly {

namespace {

// The rate tools/make-sounds makes every sound at, so that loading one only doubles mono into
// stereo. At 48 kHz each sound was resampled as it loaded: the 20 s music loop alone took some
// 100 ms of the start and 2 MiB more.
constexpr int kFrequency = 22050;
constexpr int kStartChannels = 16;
// Nothing is played into the silent driver, yet its thread wakes once a buffer: a long buffer
// keeps it asleep. The mixer takes the length as 16 bits, and a length of 0 means its default
// of some 46 ms, so 65536 would wake it 21 times a second.
constexpr int kSilentSamples = 16384;

// Pitches are rounded to hundredths so that the resampled copies of a sound stay few.
int PitchKey(float pitch) {
    return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.f) * 100));
}

// The calls made of SDL2_mixer, which is opened when a sound is first wanted from a sound card
// rather than linked: silence, as on a machine without one, needs only SDL's own WAV reader.
// clang-format off
#define WIMBLY_MIXER_CALLS(X) \
    X(OpenAudio) X(CloseAudio) X(Init) X(Quit) X(QuerySpec) X(AllocateChannels) \
    X(HaltChannel) X(FreeChunk) X(LoadWAV) X(QuickLoad_RAW) X(PlayChannel) X(Volume) \
    X(SetPanning) X(ExpireChannel) X(Pause) X(Resume)
// clang-format on

struct MixerCalls {
#define WIMBLY_MIXER_CALL(name) decltype(&::Mix_##name) name = nullptr;
    WIMBLY_MIXER_CALLS(WIMBLY_MIXER_CALL)
#undef WIMBLY_MIXER_CALL
};

// Set once the library is open, and only read after that.
const MixerCalls* mix = nullptr;

// Opens the library on first call; false, said once, when it cannot be opened: then sounds play
// silently, as with no sound card. One mixer serves the whole process.
bool OpenMixer(const std::string& library) {
    static LibraryCalls<MixerCalls> calls;
    std::string why;
    const MixerCalls* opened = calls.Open(
        library,
        [](SharedLibrary& found, MixerCalls& table) {
#define WIMBLY_MIXER_CALL(name) &&found.Find("Mix_" #name, table.name)
            return true WIMBLY_MIXER_CALLS(WIMBLY_MIXER_CALL);
#undef WIMBLY_MIXER_CALL
        },
        &why);
    if (!why.empty())
        log::Warning("No sound mixer: cannot use {} ({}); playing silently", library, why);
    if (opened) mix = opened;
    return opened != nullptr;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

struct SdlAudio::Sound {
    struct Pitched {
        std::vector<Sint16> samples;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunk = nullptr;  // null when the mixer could not be opened
    double seconds = 0;
    std::map<int, Pitched> pitched;

    ~Sound() {
        for (auto& [key, copy] : pitched) mix->FreeChunk(copy.chunk);
        if (chunk) mix->FreeChunk(chunk);
    }
};

namespace {

bool HasSoundDevice() {
    std::error_code ignored;
    if (std::filesystem::exists("/dev/snd", ignored)) return true;
    // A sound server can serve a machine whose devices are not visible here.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path folder(runtime);
        if (std::filesystem::exists(folder / "pulse", ignored) ||
            std::filesystem::exists(folder / "pipewire-0", ignored))
            return true;
    }
    return std::getenv("PULSE_SERVER") != nullptr;
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path soundFolder, std::function<double()> now, Output output,
                   std::string mixerLibrary)
    : folder_(std::move(soundFolder)),
      now_(std::move(now)),
      // Without any sound device, asking the sound libraries for one only fills the terminal
      // with their complaints; go straight to silence.
      output_(output == Output::Speakers && !HasSoundDevice() ? Output::Silent : output),
      mixerLibrary_(std::move(mixerLibrary)) {}

SdlAudio::~SdlAudio() {
    if (mixerOpen_) mix->HaltChannel(-1);
    sounds_.clear();
    if (mixerOpen_) {
        mix->CloseAudio();
        mix->Quit();
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::IsSilent() {
    Open();
    return silent_;
}

void SdlAudio::Open() {
    if (opened_) return;
    opened_ = true;
    if (output_ != Output::Speakers || !OpenMixer(mixerLibrary_)) return;
    ownsAudioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (ownsAudioSubsystem_ && mix->OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        // SDL's own silent driver is no sound card: the silent voices below serve as well.
        if (driver && std::string_view(driver) == "dummy") {
            mix->CloseAudio();
        } else {
            mixerOpen_ = true;
            silent_ = false;
        }
    } else {
        log::Info("No sound card ({}); playing silently", SDL_GetError());
    }
    if (!mixerOpen_) {
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    StartMixer();
}

void SdlAudio::StartMixer() {
    mix->Init(MIX_INIT_OGG);
    Uint16 format = 0;
    mix->QuerySpec(&frequency_, &format, &channels_);
    bytesPerFrame_ = SDL_AUDIO_BITSIZE(format) / 8 * channels_;
    canPitch_ = format == AUDIO_S16SYS;
    mix->AllocateChannels(kStartChannels);
    channelOwners_.assign(kStartChannels, 0);
}

bool SdlAudio::OpenDecoder() {
    if (mixerOpen_ || decoderTried_) return mixerOpen_;
    decoderTried_ = true;
    if (!OpenMixer(mixerLibrary_)) return false;
    // The mixer would start the audio subsystem itself, on the default driver.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ownsAudioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    mixerOpen_ = mix->OpenAudio(kFrequency, AUDIO_S16SYS, 2, kSilentSamples) == 0;
    if (!mixerOpen_) {
        log::Warning("Cannot decode sounds ({}); they will have no length", SDL_GetError());
        return false;
    }
    StartMixer();
    canPitch_ = true;
    return true;
}

SdlAudio::Sound* SdlAudio::Load(std::string_view name) {
    const std::string key(name);
    if (auto found = sounds_.find(key); found != sounds_.end()) return found->second.get();
    Open();

    std::unique_ptr<Sound> sound;
    if (IsPlainName(name)) {
        for (const char* extension : {".ogg", ".wav"}) {
            const std::filesystem::path path = folder_ / (key + extension);
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            sound = std::make_unique<Sound>();
            const bool wav = std::string_view(extension) == ".wav";
            if (silent_ && wav) {
                // Nothing is heard, so only the length is wanted, which SDL reads on its own.
                SDL_AudioSpec spec{};
                Uint8* samples = nullptr;
                Uint32 bytes = 0;
                if (!SDL_LoadWAV(path.string().c_str(), &spec, &samples, &bytes)) {
                    fmt::print(stderr, "Cannot read the sound {}: {}\n", path, SDL_GetError());
                    sound.reset();
                    break;
                }
                const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
                sound->seconds = double(bytes) / frameBytes / spec.freq;
                SDL_FreeWAV(samples);
            } else if (!silent_ || OpenDecoder()) {
                sound->chunk = mix->LoadWAV(path.string().c_str());
                if (!sound->chunk) {
                    fmt::print(stderr, "Cannot read the sound {}: {}\n", path, SDL_GetError());
                    sound.reset();
                    break;
                }
                sound->seconds = double(sound->chunk->alen) / bytesPerFrame_ / frequency_;
                if (silent_) {
                    // Decoded for its length only.
                    mix->FreeChunk(sound->chunk);
                    sound->chunk = nullptr;
                }
            }
            break;
        }
    }
    if (!sound) fmt::print(stderr, "No sound named \"{}\"\n", name);
    return (sounds_[key] = std::move(sound)).get();
}

bool SdlAudio::Exists(std::string_view sound) {
    return Load(sound) != nullptr;
}

Audio::Voice SdlAudio::Play(std::string_view name, const Options& options) {
    Sound* sound = Load(name);
    if (!sound) return 0;
    // Forget the voices that have ended, so that the table only holds the living.
    for (auto it = voices_.begin(); it != voices_.end();) {
        const VoiceState& state = it->second;
        it = !state.loop && Elapsed(state) >= state.length ? voices_.erase(it) : std::next(it);
    }

    const Voice voice = ++lastVoice_;
    const int pitchKey = canPitch_ ? PitchKey(options.pitch) : 100;
    VoiceState state;
    state.start = now_();
    state.length = sound->seconds * 100 / pitchKey;
    state.loop = options.loop;
    if (!silent_ && sound->chunk) {
        state.channel = StartChannel(*sound, pitchKey / 100.f, options.loop);
        if (state.channel >= 0) {
            channelOwners_[state.channel] = voice;
            ApplyMix(state.channel, options);
        }
    }
    voices_.emplace(voice, state);
    return voice;
}

int SdlAudio::StartChannel(Sound& sound, float pitch, bool loop) {
    Mix_Chunk* chunk = sound.chunk;
    const int key = PitchKey(pitch);
    if (key != 100) {
        Sound::Pitched& copy = sound.pitched[key];
        if (!copy.chunk) {
            // Linear resampling: each output frame reads the source `pitch` frames further on.
            const int channels = channels_;
            const auto* source = reinterpret_cast<const Sint16*>(sound.chunk->abuf);
            const size_t frames = sound.chunk->alen / bytesPerFrame_;
            const size_t outFrames = std::max<size_t>(1, size_t(double(frames) * 100 / key));
            copy.samples.resize(outFrames * channels);
            for (size_t i = 0; i < outFrames; ++i) {
                const double at = double(i) * key / 100;
                const size_t a = std::min(frames - 1, size_t(at));
                const size_t b = std::min(frames - 1, a + 1);
                const double t = at - double(a);
                for (int c = 0; c < channels; ++c) {
                    copy.samples[i * channels + c] =
                        Sint16(source[a * channels + c] * (1 - t) + source[b * channels + c] * t);
                }
            }
            copy.chunk = mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                            Uint32(copy.samples.size() * sizeof(Sint16)));
        }
        if (copy.chunk) chunk = copy.chunk;
    }
    int channel = mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel is busy: make room rather than drop the sound.
        const int count = mix->AllocateChannels(-1) * 2;
        mix->AllocateChannels(count);
        channelOwners_.resize(count, 0);
        channel = mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) fmt::print(stderr, "Cannot play a sound: {}\n", SDL_GetError());
    return channel;
}

void SdlAudio::ApplyMix(int channel, const Options& options) {
    mix->Volume(channel, int(std::lround(std::clamp(options.volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    const float pan = std::clamp(options.pan, -1.f, 1.f);
    mix->SetPanning(channel, Uint8(std::lround(255 * std::min(1.f, 1 - pan))),
                    Uint8(std::lround(255 * std::min(1.f, 1 + pan))));
}

double SdlAudio::Elapsed(const VoiceState& state) const {
    return (state.pausedAt ? *state.pausedAt : now_()) - state.start - state.pausedFor;
}

bool SdlAudio::OwnsChannel(Voice voice, const VoiceState& state) const {
    return state.channel >= 0 && size_t(state.channel) < channelOwners_.size() &&
           channelOwners_[state.channel] == voice;
}

SdlAudio::VoiceState* SdlAudio::Find(Voice voice) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return nullptr;
    VoiceState& state = found->second;
    if (state.loop || Elapsed(state) < state.length) return &state;
    // The mixer finishes the channel by itself, at much the same moment.
    if (OwnsChannel(voice, state)) channelOwners_[state.channel] = 0;
    voices_.erase(found);
    return nullptr;
}

void SdlAudio::Adjust(Voice voice, const Options& options) {
    VoiceState* state = Find(voice);
    if (!state) return;
    const bool owned = OwnsChannel(voice, *state);
    if (owned) ApplyMix(state->channel, options);
    if (state->loop && !options.loop) {
        const double elapsed = Elapsed(*state);
        const double rounds = state->length > 0 ? std::floor(elapsed / state->length) + 1 : 0;
        const double left = rounds * state->length - elapsed;
        state->length *= rounds;
        state->loop = false;
        if (owned) mix->ExpireChannel(state->channel, std::max(1, int(std::lround(left * 1000))));
    }
}

void SdlAudio::SetPaused(Voice voice, bool paused) {
    VoiceState* state = Find(voice);
    if (!state || paused == state->pausedAt.has_value()) return;
    const double now = now_();
    if (paused) {
        state->pausedAt = now;
        if (OwnsChannel(voice, *state)) mix->Pause(state->channel);
    } else {
        state->pausedFor += now - *state->pausedAt;
        state->pausedAt.reset();
        if (OwnsChannel(voice, *state)) mix->Resume(state->channel);
    }
}

void SdlAudio::Stop(Voice voice) {
    VoiceState* state = Find(voice);
    if (!state) return;
    if (OwnsChannel(voice, *state)) {
        mix->HaltChannel(state->channel);
        channelOwners_[state->channel] = 0;
    }
    voices_.erase(voice);
}

bool SdlAudio::IsActive(Voice voice) {
    return Find(voice) != nullptr;
}

}  // namespace wimbly
