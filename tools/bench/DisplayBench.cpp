// How long the software display takes to draw a busy frame at 540 x 960.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlDisplay.h"

namespace wimbly {
namespace {

// Lays 200 items in one layer, ten to a row, taking four kinds of content in turn, 50 of each.
// Item 27 is in column 7 of row 2, centred at (760, 280 + shift), and 27 % 4 = 3 picks the default
// case.
Frame BusyFrame(std::shared_ptr<const Picture> picture, float shift) {
    DrawLayer layer;
    for (int i = 0; i < 200; ++i) {
        const Vec2 at(60 + (i % 10) * 100, 100 + (i / 10) * 90 + shift);
        const Rect rect = Rect::Around(at, {90, 70});
        DrawItem item;
        item.rect = rect;
        switch (i % 4) {
            case 0:
                item.content = DrawItem::Box{20};
                item.color = palette::orange;
                break;
            case 1: item.content = DrawItem::Patch{picture}; break;
            case 2:
                item.content = DrawItem::Words{std::to_string(i), 48};
                item.color = palette::ink;
                break;
            default:
                item.content = DrawItem::Box{10};
                // Replaces the rect set above with one around the origin, since toScreen already
                // carries the box to `at`; otherwise the position would count twice.
                item.rect = Rect::Around(Vec2(0), {80, 60});
                item.toScreen = Affine::From(at, 30, Vec2(1));
                item.color = palette::blue;
        }
        layer.items.push_back(item);
    }
    Frame frame;
    frame.layers.push_back(layer);
    return frame;
}

void PresentBusyFrame(benchmark::State& state) {
    // The 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto display = SdlDisplay::Offscreen(WIMBLY_BUILD_ASSET_DIR, 540, 960);
    const auto picture = display->LoadPicture("set:red-apple");
    // Built outside the timed loop; alternating them means no Present gets the same frame twice
    // running.
    const Frame frames[2] = {BusyFrame(picture, 0), BusyFrame(picture, 1)};
    int f = 0;
    for (auto _ : state) display->Present(frames[f++ % 2]);
}
BENCHMARK(PresentBusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wimbly
