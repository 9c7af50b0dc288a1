#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Handle.h"
#include "framework/Singleton.h"
#include "framework/SoundSource.h"

namespace wimbly {

// The game's music and effects, through a fixed pool of sound sources on the service's object:
// source 0 carries the music, the others the effects. Clips are sound names ("click"). The
// switches and volumes live in memory; the player's settings are applied through EnabledBgm and
// EnabledSfx at start.
class ZuAudioMgr : public Singleton<ZuAudioMgr> {
public:
    static constexpr std::string_view kTypeName = "ZuAudioMgr";

    // The options of one effect: "pitch", "volume", "pan" (numbers) and "loop" (bool).
    using Option = std::variant<float, bool>;
    using Options = std::map<std::string, Option, std::less<>>;
    template <class... Args>
    static constexpr bool IsTable = sizeof...(Args) == 1 &&
                                    (... &&
                                     (std::is_same_v<std::decay_t<Args>, Options> ||
                                      std::is_same_v<std::decay_t<Args>, std::optional<Options>>));

    int m_maxAudioCount = 16;
    bool m_sfxEnabled = true;
    bool m_bgmEnabled = true;
    float m_sfxVolume = 1;
    float m_bgmVolume = 1;
    std::vector<Ref<SoundSource>> m_audioSources;

    void Awake() override;

    // Music, on source 0.
    void PlayBgm(const std::string& audio, bool isLooping);
    void PauseBgm();
    void ResumeBgm();
    void StopBgm();
    void SetBgmPitch(float pitch);
    void SetBGMVolume(float volume);
    void EnabledBgm(bool isEnabled);
    bool isBgmEnabled() const { return m_bgmEnabled; }

    // Effects. The options come as alternating keys and values: PlaySfx("tick", "pitch", 1.5f).
    template <class... Args>
    requires(!IsTable<Args...>) void PlaySfx(const std::string& audio, Args&&... options) {
        PlaySfx(audio, Hash(std::forward<Args>(options)...));
    }
    // Without a table (an odd argument list) the effect plays with the defaults, and a warning.
    void PlaySfx(const std::string& audio, const std::optional<Options>& options);
    void PlaySfx(const std::string& audio, const Options& options) {
        PlaySfx(audio, std::optional<Options>(options));
    }
    void StopSFX(const std::string& audio);
    void PauseSfx(const std::string& audio);
    void ResumeSfx(const std::string& audio);
    void StopAllSfx();
    void SetSFXVolume(float volume);
    void EnabledSfx(bool isEnabled);
    bool isSfxEnabled() const { return m_sfxEnabled; }

    // The whole pool.
    void PauseAll();
    void StopAll();
    void ResumeAll(const std::string& audio = {});
    void EnabledAll(bool isEnabled);

    // A table from alternating keys and values; none for an odd number of arguments.
    template <class... Args>
    static std::optional<Options> Hash(Args&&... args) {
        if constexpr (sizeof...(Args) % 2 != 0) {
            return std::nullopt;
        } else {
            Options table;
            AddPairs(table, std::forward<Args>(args)...);
            return table;
        }
    }

    // The source an effect would take now: the first of 1.. not sounding, else source 1.
    SoundSource* ChooseSfxSource() const;
    SoundSource* Source(size_t index) const {
        return index < m_audioSources.size() ? m_audioSources[index].Get() : nullptr;
    }

private:
    static void AddPairs(Options&) {}
    template <class K, class V, class... Rest>
    static void AddPairs(Options& table, K&& key, V&& value, Rest&&... rest) {
        if constexpr (std::is_same_v<std::decay_t<V>, bool>)
            table.insert_or_assign(std::string(key), Option(bool(value)));
        else if constexpr (std::is_arithmetic_v<std::decay_t<V>>)
            table.insert_or_assign(std::string(key), Option(float(value)));
        else
            static_assert(std::is_arithmetic_v<std::decay_t<V>>, "an option is a number or bool");
        AddPairs(table, std::forward<Rest>(rest)...);
    }
    SoundSource* FindClip(const std::string& audio) const;
};

}  // namespace wimbly
