/*
 * Remembers a window's normal rectangle and whether it was maximised, in a small JSON file, and
 * judges whether that rectangle still fits the present displays. Load replaces the state with the
 * file's, Follow updates it from the live window, and Save writes it back. Restore only reads it,
 * so a place that is refused stays kept until Follow or Load replaces it.
 */
#include "platform/desktop/WindowPlace.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Log.h"

namespace wimbly {

namespace {

// How much of the top edge must lie on a display for the title bar to be grabbed.
constexpr int kGrabbable = 100;

}  // namespace

WindowPlace::WindowPlace(std::filesystem::path file) : file_(std::move(file)) {}

void WindowPlace::Load() {
    kept_.reset();
    maximized_ = false;
    const auto bytes = ReadFile(file_);
    if (!bytes) return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so leaves by the next line.
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object()) return;
    const auto number = [&](const char* key) -> std::optional<int> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int>();
    };
    const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
    // The rectangle is taken whole or not at all: one missing or non-integer number leaves nothing
    // kept and the maximised flag false.
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return;
    kept_ = Box{*x, *y, *width, *height};
    const auto it = json.find("maximized");
    maximized_ = it != json.end() && it->is_boolean() && it->get<bool>();
}

bool WindowPlace::Save() const {
    // With nothing kept, a file from an earlier run is left untouched.
    if (!kept_) return false;
    const nlohmann::json json = {{"x", kept_->x},
                                 {"y", kept_->y},
                                 {"width", kept_->width},
                                 {"height", kept_->height},
                                 {"maximized", maximized_}};
    std::string error;
    if (!WriteFileAtomically(file_, json.dump(2) + "\n", &error)) {
        log::Warning("Cannot keep the window's place: {}", error);
        return false;
    }
    return true;
}

std::optional<WindowPlace::Box> WindowPlace::Restore(const std::vector<Box>& usableDisplays,
                                                     Box minimum) const {
    if (!kept_) return std::nullopt;
    const Box& box = *kept_;
    if (box.width < minimum.width || box.height < minimum.height) return std::nullopt;
    for (const Box& display : usableDisplays) {
        const int left = std::max(box.x, display.x);
        const int right = std::min(box.x + box.width, display.x + display.width);
        const bool topOnDisplay = box.y >= display.y && box.y < display.y + display.height;
        // A box at x = -500, 560 wide, on a display starting at 0 shows 60 pixels, under the 100
        // needed, so this display is passed over. A box narrower than 100 must lie wholly within
        // the display's width.
        if (!topOnDisplay || right - left < std::min(kGrabbable, box.width)) continue;
        // The first display that holds the top edge decides; a larger one later in the list is not
        // tried.
        if (box.width > display.width || box.height > display.height) return std::nullopt;
        return box;
    }
    return std::nullopt;
}

void WindowPlace::Follow(Box normal, bool maximized, bool minimized) {
    if (minimized) return;
    maximized_ = maximized;
    // While maximised, the reported size is not the normal one, so the last normal rectangle
    // stays.
    if (!maximized && normal.width > 0 && normal.height > 0) kept_ = normal;
}

void WindowPlace::Follow(SDL_Window* window) {
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    Box box;
    SDL_GetWindowPosition(window, &box.x, &box.y);
    SDL_GetWindowSize(window, &box.width, &box.height);
    Follow(box, (flags & SDL_WINDOW_MAXIMIZED) != 0, (flags & SDL_WINDOW_MINIMIZED) != 0);
}

std::vector<WindowPlace::Box> WindowPlace::UsableDisplays() {
    std::vector<Box> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        // A display whose bounds cannot be read is left out, so Restore never matches a box to it.
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0)
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

}  // namespace wimbly
