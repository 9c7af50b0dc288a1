/*
 * Emits, moves and draws particles held as plain structs in one vector. Play resets the counters
 * and fires the burst; each Update then turns the rate into whole particles through Emit, moves
 * the live ones and drops the expired. Draw works out colour and size from each particle's age and
 * leaves the particles unchanged. Positions stay in the object's local units until Draw applies
 * the screen transform.
 */
#include "engine/widgets/Particles.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Binder.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace wimbly {

namespace {

// Gives a at t 0 and b at t 1. It does not clamp t; Draw does that beforehand.
Color Mix(Color a, Color b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void Particles::Bind(Binder& b) {
    b.Field("rate", rate);
    b.Field("burst", burst);
    b.Field("lifetime", lifetime);
    b.Field("speedMin", speedMin);
    b.Field("speedMax", speedMax);
    b.Field("direction", direction);
    b.Field("spread", spread);
    b.Field("gravity", gravity);
    b.Field("startSize", startSize);
    b.Field("endSize", endSize);
    b.Field("aspect", aspect);
    b.Field("spin", spin);
    b.Field("startColor", startColor);
    b.Field("endColor", endColor);
    b.Field("colors", colors);
    b.Field("picture", picture);
    b.Field("playOnStart", playOnStart);
    b.Field("loop", loop);
    b.Field("duration", duration);
    // Bad colour names and pictures are reported here, at binding, because later they pass
    // quietly: Emit skips a name that does not parse, and Draw falls back to plain boxes.
    for (const auto& name : colors) {
        if (!Color::Parse(name)) b.Fail(nullptr, "\"" + name + "\" is no colour");
    }
    if (!picture.empty() && !GetWorld().GetPlatform().display.LoadPicture(picture))
        b.Fail(nullptr, "no picture \"" + picture + "\"");
}

void Particles::Start() {
    if (playOnStart) Play();
}

void Particles::Play() {
    emitting_ = true;
    // Drops the fraction of a particle owed from an earlier run. Particles still in flight are
    // kept, so playing again adds a second burst to them.
    emitDebt_ = 0;
    emitted_ = 0;
    Emit(burst);
    // Without looping or a duration the burst is everything, and `rate` never comes into play.
    if (!loop && duration <= 0) emitting_ = false;
}

void Particles::Stop(bool clear) {
    emitting_ = false;
    if (clear && !particles_.empty()) {
        particles_.clear();
        // Needed because Update returns early on an empty list and would not announce that the
        // particles have vanished.
        if (IsAttached()) GetWorld().MarkChanged();
    }
}

void Particles::Emit(int count) {
    if (count <= 0) return;
    World& world = GetWorld();
    // Parsed anew on each emission, so a change to `colors` reaches the next particles.
    palette_.clear();
    for (const auto& name : colors) {
        if (auto colour = Color::Parse(name)) palette_.push_back(*colour);
    }
    const Rect area = GetObject().LocalRect();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {world.RandomRange(area.min.x, area.max.x),
                      world.RandomRange(area.min.y, area.max.y)};
        if (area.Size().x <= 0) p.position.x = 0;
        if (area.Size().y <= 0) p.position.y = 0;
        // With direction 90 and spread 30 the angle falls between 60 and 120 degrees.
        const float angle = glm::radians(direction + world.RandomRange(-spread, spread));
        // A speedMin of 400 with speedMax left at 300 narrows the range to 400 instead of turning
        // it round.
        const float speed = world.RandomRange(speedMin, std::max(speedMin, speedMax));
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        // The floor keeps Draw from dividing an age by zero.
        p.lifetime = std::max(lifetime, 0.01f);
        p.rotation = spin != 0 ? world.RandomRange(0.f, 360.f) : 0;
        p.spin = world.RandomRange(-spin, spin);
        if (palette_.empty()) {
            p.start = startColor;
            p.end = endColor;
        } else {
            p.start = palette_[size_t(world.RandomRange(0, int(palette_.size())))];
            p.end = p.start.WithAlpha(0);
        }
        particles_.push_back(p);
    }
    world.MarkChanged();
}

void Particles::Update() {
    const float dt = GetWorld().DeltaTime();
    if (dt <= 0) return;
    if (emitting_) {
        emitDebt_ += rate * dt;
        // Whole particles are emitted and the fraction is carried over. At rate 100 and a dt of
        // 0.016, the first frame owes 1.6, emits 1 and keeps 0.6; the next owes 2.2, emits 2 and
        // keeps 0.2.
        const int due = int(emitDebt_);
        emitDebt_ -= float(due);
        Emit(due);
        emitted_ += dt;
        // The small tolerance keeps rounding in the summed time from adding an extra frame of
        // emission.
        if (!loop && emitted_ >= duration - 1e-6f) emitting_ = false;
    }
    if (particles_.empty()) return;
    for (Particle& p : particles_) {
        // Particles emitted above take this step too, so they are already one dt old when first
        // drawn.
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Also reached when the last particle has just expired, so the frame without it gets drawn.
    GetWorld().MarkChanged();
}

void Particles::Draw(std::vector<DrawItem>& items, const Affine& toScreen, Color tint) {
    if (!pictureLoaded_) {
        // Set before loading, so a picture that fails is not tried again every frame. Changing
        // `picture` after the first draw has no effect.
        pictureLoaded_ = true;
        if (!picture.empty()) picture_ = GetWorld().GetPlatform().display.LoadPicture(picture);
    }
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        Color colour = Mix(p.start, p.end, t);
        colour = {colour.r * color_.r * tint.r, colour.g * color_.g * tint.g,
                  colour.b * color_.b * tint.b, colour.a * color_.a * tint.a};
        const float size = startSize + (endSize - startSize) * t;
        if (colour.a <= 0 || size <= 0) continue;
        // Size is the width: 26 with an aspect of 0.5 makes a strip 26 by 13.
        const Vec2 extent(size, size * aspect);
        const Rect rect = Rect::Around(Vec2(0), extent);
        const Affine placed = toScreen * Affine::From(p.position, p.rotation, Vec2(1));
        // Round dots when square, strips of paper otherwise.
        DrawItem item{DrawItem::Box{aspect == 1 ? size / 2 : 0}, rect, placed, colour.Clamped()};
        if (picture_) item.content = DrawItem::Patch{picture_};
        items.push_back(std::move(item));
    }
}

}  // namespace wimbly
