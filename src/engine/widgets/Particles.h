#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Math.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

// An emitter of many small boxes or pictures, drawn as one item each with no object per particle:
// the right-answer burst and confetti. Particles live in the object's own units, start at its
// pivot (spread over its rectangle when it has a size), and fly at a speed picked between
// `speedMin` and `speedMax` towards `direction` (degrees, 90 up) give or take `spread`, falling
// with `gravity` (units per second squared, downwards). Colours go from `startColor` to
// `endColor`, or, with `colors`, each particle takes one of those and fades out at the end.
//
//   <Object name="Confetti" pos="0 900" size="1200 0">
//     <Particles burst="120" rate="0" lifetime="2.5" speedMin="300" speedMax="900" direction="270"
//                spread="40" gravity="600" startSize="26" endSize="26" aspect="0.5" spin="360"
//                colors="orange blue red green" loop="false" playOnStart="true"/>
//   </Object>
class Particles : public Graphic {
public:
    Particles() { raycastTarget_ = false; }

    float rate = 10;  // particles a second while emitting
    int burst = 0;    // particles at once when play begins
    float lifetime = 1;
    float speedMin = 100, speedMax = 300;
    float direction = 90, spread = 30;
    float gravity = 0;
    float startSize = 24, endSize = 0;
    float aspect = 1;  // height over width
    float spin = 0;    // most degrees a second of turning, either way
    Color startColor = palette::orange, endColor = palette::orange.WithAlpha(0);
    std::vector<std::string> colors;
    std::string picture;
    bool playOnStart = true;
    // A looping emitter emits until stopped; otherwise for `duration` seconds after the burst.
    bool loop = true;
    float duration = 0;

    // Starts emitting, with the burst.
    void Play();
    // Stops emitting; the particles in flight live out their time unless `clear`.
    void Stop(bool clear = false);
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    // Emitting, or with particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    size_t Count() const { return particles_.size(); }

    void Bind(Binder& b) override;
    void Start() override;
    void Update() override;
    void OnDisable() override { Stop(true); }
    void Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) override;

    struct Particle {
        Vec2 position{0}, velocity{0};
        float age = 0, lifetime = 1, rotation = 0, spin = 0;
        Color start, end;
    };
    const std::vector<Particle>& Live() const { return particles_; }

private:
    std::vector<Particle> particles_;
    std::vector<Color> palette_;
    std::shared_ptr<const Picture> picture_;
    bool emitting_ = false, pictureLoaded_ = false;
    float emitDebt_ = 0, emitted_ = 0;
};

}  // namespace wimbly
