#pragma once

#include <filesystem>
#include <optional>
#include <vector>

struct SDL_Window;

namespace wimbly {

// The window's size and place on the desktop, kept from one run to the next in a small file of
// the data folder, as desktop programs keep theirs. Only the normal (neither maximised nor
// minimised) rectangle is kept, with whether the window was maximised on top of it.
class WindowPlace {
public:
    // In desktop coordinates, as SDL gives window positions and display bounds.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };

    explicit WindowPlace(std::filesystem::path file);

    // Reads the file; a missing or damaged one leaves nothing kept.
    void Load();
    // Writes what is kept, atomically; false when it could not (or nothing is kept).
    bool Save() const;

    // The kept rectangle, if it still suits the desktop: no smaller than `minimum`, no bigger
    // than the usable part of the display under its top edge, and with that top edge on the
    // display, where the title bar can be grabbed. Monitors come and go between runs; a place
    // that no longer fits gives nothing, and the window opens at its default.
    std::optional<Box> Restore(const std::vector<Box>& usableDisplays, Box minimum) const;
    bool Maximized() const { return maximized_; }

    // Follows the window: keeps its rectangle while it is normal, and whether it is maximised.
    void Follow(SDL_Window* window);
    // The same for a rectangle and state reported by hand.
    void Follow(Box normal, bool maximized, bool minimized);

    // The usable bounds of every display, as Restore wants them.
    static std::vector<Box> UsableDisplays();

private:
    std::filesystem::path file_;
    std::optional<Box> kept_;
    bool maximized_ = false;
};

}  // namespace wimbly
