#include "engine/ui/StandIns.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace wimbly {

namespace {
// Sorting order is compared only between cameras of equal depth; there, this value puts the
// overlay above canvases with a lower order.
constexpr int kOverlayOrder = 32000;
constexpr float kMarkerSize = 90;
}  // namespace

std::string StandInOverlay::ReadingText(Vec3 g) {
    // Tenths, as a stage's thresholds are written; a reading just below zero shows as 0.0.
    auto tenths = [](float value) {
        const float rounded = std::round(value * 10) / 10;
        // -0.04 rounds to negative zero, which would print as "-0.0". It compares equal to 0, so
        // plain zero is returned in its place.
        return rounded == 0 ? 0.f : rounded;
    };
    return fmt::format("x {:.1f} y {:.1f} z {:.1f}", tenths(g.x), tenths(g.y), tenths(g.z));
}

StandInOverlay& StandInOverlay::Create(World& world) {
    Object& root = world.Create("Stand-ins");
    auto& canvas = root.Add<Canvas>();
    canvas.SetCamera(&world.TopCamera());
    canvas.SetSortingOrder(kOverlayOrder);
    auto& overlay = root.Add<StandInOverlay>();

    Object& phone = world.Create("Tilt Phone", &root);
    // Both anchors sit on the bottom right corner of the canvas, so the offset below leads 90
    // units left and 130 up from there.
    phone.SetAnchors({1, 0}, {1, 0});
    phone.SetAnchoredPosition({-90, 130});
    phone.SetSizeDelta({70, 120});
    auto& body = phone.Add<Image>();
    body.SetColor(palette::ink.WithAlpha(0.75f));
    body.SetCornerRadius(14);
    // As a target, the image would be the topmost hit and take presses meant for whatever lies
    // under it.
    body.SetRaycastTarget(false);
    Object& screen = world.Create("Tilt Screen", &phone);
    screen.SetSizeDelta({54, 90});
    auto& glass = screen.Add<Image>();
    glass.SetColor(palette::blue);
    glass.SetCornerRadius(6);
    glass.SetRaycastTarget(false);
    phone.SetActive(false);
    overlay.phone_ = &phone;
    overlay.screen_ = &screen;

    // Just above the phone, the reading itself: a stage asks for a turn past a number, and the
    // glyph alone cannot tell 0.4 from 0.6. It keeps clear of the controls hint, which has the
    // middle of the bottom edge.
    Object& reading = world.Create("Tilt Reading", &root);
    reading.SetAnchors({1, 0}, {1, 0});
    // With this pivot the plate is placed by its own bottom right corner: it starts 210 units
    // above the edge, ends at 294, and grows to the left.
    reading.SetPivot({1, 0});
    reading.SetAnchoredPosition({-30, 210});
    reading.SetSizeDelta({540, 84});
    auto& plate = reading.Add<Image>();
    plate.SetColor(palette::ink.WithAlpha(0.75f));
    plate.SetCornerRadius(42);
    plate.SetRaycastTarget(false);
    Object& figures = world.Create("Tilt Reading Text", &reading);
    figures.SetAnchors(Vec2(0), Vec2(1));
    // The anchors stretch the text over the plate, and the negative size takes 40 units off the
    // width, leaving 500 of 540.
    figures.SetSizeDelta({-40, 0});
    auto& line = figures.Add<Text>();
    line.SetFontSize(48);
    line.SetWrap(false);
    // The line may not wrap, so a reading too wide for its box shrinks from 48 towards 36 instead.
    line.SetFit(true, 36);
    line.SetColor(palette::paper);
    line.SetRaycastTarget(false);
    reading.SetActive(false);
    overlay.reading_ = &reading;
    overlay.readingText_ = &line;

    // The first start of a machine without a touch screen points to the controls card.
    Object& hint = world.Create("Controls Hint", &root);
    hint.SetAnchors({0.5f, 0}, {0.5f, 0});
    hint.SetAnchoredPosition({0, 110});
    hint.SetSizeDelta({760, 100});
    auto& band = hint.Add<Image>();
    band.SetColor(palette::ink.WithAlpha(0.85f));
    band.SetCornerRadius(55);
    band.SetRaycastTarget(false);
    Object& words = world.Create("Controls Hint Text", &hint);
    words.SetAnchors(Vec2(0), Vec2(1));
    words.SetSizeDelta({-60, 0});
    auto& text = words.Add<Text>();
    // A term, not fixed text, so the hint follows the language when it changes.
    text.SetTerm("Help_Hint");
    text.SetFontSize(48);
    text.SetWrap(false);
    text.SetFit(true, 36);
    text.SetColor(palette::paper);
    hint.SetActive(false);
    overlay.hint_ = &hint;
    if (auto* app = App::CurrentOrNull();
        app && world.GetPlatform().device.CurrentStandIns().inUse) {
        auto& preferences = app->Preferences();
        if (!preferences.HasKey("controlsHintShown")) {
            // Saved as soon as the hint appears, so it counts as shown even when the program ends
            // before the hint has gone.
            preferences.SetInt("controlsHintShown", 1);
            preferences.Save();
            overlay.hintUntil_ = world.RealTime() + 6;
            hint.SetActive(true);
        }
    }
    return overlay;
}

void StandInOverlay::Update() {
    World& world = GetWorld();
    if (hintUntil_ >= 0 && (world.RealTime() > hintUntil_ || world.GetInput().HelpPressed())) {
        hintUntil_ = -1;
        if (hint_) hint_->SetActive(false);
    }
    const StandIns standIns = world.GetPlatform().device.CurrentStandIns();
    if (!standIns.inUse) {
        if (phone_) phone_->SetActive(false);
        if (reading_) reading_->SetActive(false);
        for (auto& marker : markers_) {
            if (marker) marker->SetActive(false);
        }
        return;
    }
    // Finger markers, at the screen positions the device reports.
    const float unitsPerPixel = Canvas::kSize.y / kScreenSize.y;
    while (markers_.size() < standIns.fingers.size()) {
        // A dark disc with a light centre shows on light and dark pictures alike.
        Object& marker = world.Create("Finger Marker", &GetObject());
        marker.SetSizeDelta(Vec2(kMarkerSize));
        auto& ring = marker.Add<Image>();
        ring.SetColor(palette::ink.WithAlpha(0.55f));
        // A radius of half the side turns the square into a disc: 45 for the 90 unit ring, and
        // likewise 18 for the 36 unit centre.
        ring.SetCornerRadius(kMarkerSize / 2);
        ring.SetRaycastTarget(false);
        Object& centre = world.Create("Finger Marker Centre", &marker);
        centre.SetSizeDelta(Vec2(kMarkerSize / 2.5f));
        auto& dot = centre.Add<Image>();
        dot.SetColor(palette::white.WithAlpha(0.9f));
        dot.SetCornerRadius(kMarkerSize / 5);
        dot.SetRaycastTarget(false);
        markers_.emplace_back(&marker);
    }
    // Marker i shows finger i. When fewer fingers are down than before, the markers left over are
    // only hidden and serve again later.
    for (size_t i = 0; i < markers_.size(); ++i) {
        Object* marker = markers_[i].Get();
        if (!marker) continue;
        const bool shown = i < standIns.fingers.size();
        marker->SetActive(shown);
        if (shown)
            marker->SetAnchoredPosition((standIns.fingers[i] - kScreenSize / 2.f) * unitsPerPixel);
    }
    // The phone leans the way gravity pulls: lying flat, it shows its face as a shorter screen.
    Object* phone = phone_.Get();
    if (!phone) return;
    // The phone also shows while vibrating without a tilt; the reading needs a tilt.
    const bool shown = standIns.isTilted || standIns.isVibrating;
    phone->SetActive(shown);
    const Vec3 g = world.GetInput().Acceleration();
    if (Object* reading = reading_.Get()) {
        reading->SetActive(standIns.isTilted);
        if (Text* text = readingText_.Get(); text && standIns.isTilted) {
            const std::string line = ReadingText(g);
            if (text->GetText() != line) text->SetText(line);
        }
    }
    if (!shown) return;
    float degrees = 0;
    // Gravity straight down, (0, -1), gives 0 degrees, and (1, 0) gives 90, which SetRotation gets
    // negated. Near flat, x and y are too small to give a steady angle, so the phone stays at 0.
    if (std::abs(g.x) + std::abs(g.y) > 0.05f) degrees = glm::degrees(std::atan2(g.x, -g.y));
    // Swings up to 6 degrees to either side, about 14 times for each unit of RealTime.
    const float buzz = standIns.isVibrating ? 6.f * std::sin(float(world.RealTime()) * 90.f) : 0.f;
    phone->SetRotation(-degrees + buzz);
    // Upright, x and y have length 1 and the phone keeps its full height. Lying flat, the length
    // nears 0, and the floor of 0.15 leaves a thin strip in view. A shake beyond 1 does not
    // stretch it.
    const float upright = std::clamp(std::sqrt(g.x * g.x + g.y * g.y), 0.15f, 1.f);
    phone->SetScale(Vec3(1, upright, 1));
    if (Object* screen = screen_.Get()) {
        // Face down shows the phone's back.
        screen->Get<Image>()->SetColor(g.z > 0.3f ? palette::slate : palette::blue);
    }
}

}  // namespace wimbly
