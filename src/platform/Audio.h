#pragma once

#include <string_view>

namespace wimbly {

// Plays the files of assets/sounds by name ("click"). Silent, but otherwise the same, when the
// machine has no sound card.
class Audio {
public:
    using Voice = int;  // 0 is no voice; a number is never used twice

    struct Options {
        float volume = 1;
        float pitch = 1;
        float pan = 0;  // -1 left to 1 right
        bool loop = false;
        bool operator==(const Options&) const = default;
    };

    virtual ~Audio() = default;

    virtual bool Exists(std::string_view sound) = 0;
    virtual Voice Play(std::string_view sound, const Options& options) = 0;
    // These four ignore a voice that has ended.
    virtual void Adjust(Voice voice, const Options& options) = 0;
    virtual void SetPaused(Voice voice, bool paused) = 0;
    virtual void Stop(Voice voice) = 0;
    // True from Play until the sound ends or is stopped, paused or not.
    virtual bool IsActive(Voice voice) = 0;
};

}  // namespace wimbly
