/*
 * Stands in for the audio device and keeps an entry for each voice played, with its sound, its
 * latest options and whether it is paused or stopped. Entries stay after Stop, so a test can still
 * look up an ended voice by its number.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace wimbly::testing {

// Audio that remembers its voices: a voice sounds until stopped, since nothing here ends by
// itself.
class RecordingAudio : public Audio {
public:
    struct VoiceState {
        std::string sound;
        Options options;
        bool paused = false, stopped = false;
    };
    std::map<Voice, VoiceState> voices;
    Voice last = 0;

    bool Exists(std::string_view) override { return true; }
    Voice Play(std::string_view sound, const Options& options) override {
        // The count goes up before use, so the first voice is 1 and 0 means that nothing has
        // played yet.
        voices[++last] = {std::string(sound), options};
        return last;
    }
    void Adjust(Voice voice, const Options& options) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.options = options;
    }
    void SetPaused(Voice voice, bool paused) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.paused = paused;
    }
    void Stop(Voice voice) override {
        if (auto it = voices.find(voice); it != voices.end()) it->second.stopped = true;
    }
    bool IsActive(Voice voice) override {
        auto it = voices.find(voice);
        return it != voices.end() && !it->second.stopped;
    }
    // The sounds heard now, in the order they started.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> sounds;
        // The map runs by voice number and Play hands out rising numbers, which gives the starting
        // order.
        for (const auto& [voice, state] : voices) {
            if (!state.stopped && !state.paused) sounds.push_back(state.sound);
        }
        return sounds;
    }
};

}  // namespace wimbly::testing
