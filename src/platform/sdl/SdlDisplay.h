#pragma once

#include <filesystem>
#include <memory>

#include "platform/Display.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace wimbly {

// Draws frames with SDL's renderer, either into a window or, with no window at all, into a
// surface of its own (SDL's software renderer), which is what tests and captures use.
//
// The game's 1080 x 1920 screen is letterboxed into the output and drawn at the output's own
// resolution: pictures are rasterised and text is rendered at the pixel size they are shown at.
// A Words item's `size` is in the units of its `rect`, like everything else about the item.
class SdlDisplay : public Display {
public:
    // Draws into the window through a renderer of its own (accelerated if there is one, else
    // software). The window must outlive the display. Null if no renderer could be made.
    static std::unique_ptr<SdlDisplay> ForWindow(SDL_Window* window,
                                                 const std::filesystem::path& assets,
                                                 bool vsync = false);
    // Draws into an offscreen surface of `width` x `height` pixels. Needs no video driver.
    static std::unique_ptr<SdlDisplay> Offscreen(const std::filesystem::path& assets,
                                                 int width = 540, int height = 960);

    // Failures are logged once each; with verbose on, so are expected misses such as a picture
    // that is not there.
    static void SetVerbose(bool verbose);

    ~SdlDisplay() override;

    std::shared_ptr<const Picture> LoadPicture(std::string_view name) override;
    std::shared_ptr<const Picture> DecodePicture(std::string_view bytes) override;
    void ReleaseUnused() override;

    float TextWidth(std::string_view text, float size, std::string_view font = {}) override;
    bool CanShow(std::string_view text) override;

    void Present(const Frame& frame) override;
    std::string Capture(const Frame& frame, int height) override;

    // Off: Present draws nothing and only Capture draws, for a headless game that no one watches
    // between its pictures (drawing in software is most of such a game's time).
    void SetPresentsFrames(bool presents);

    // Makes the next Present draw even an unchanged frame, as after the window was exposed.
    void Invalidate();
    // Invalidates on the window events after which the window no longer shows the last frame
    // whole: shown, exposed, resized, maximised or restored. True when it did.
    bool OnWindowEvent(const SDL_Event& event);
    // After Invalidate, or when the output's size is no longer the one last drawn at.
    bool WantsFrame() const override;

    // Where the game's screen lies in the output, in output pixels from its top left. The rest of
    // the output is letterbox.
    Rect ViewportInPixels() const;
    // Between window coordinates (SDL's mouse coordinates, from the top left, which on a HiDPI
    // screen are not output pixels) and game screen pixels (from the bottom left).
    Vec2 WindowToScreen(Vec2 windowPoint) const;
    Vec2 ScreenToWindow(Vec2 screenPoint) const;

    SDL_Renderer* Renderer() const;

private:
    struct State;
    explicit SdlDisplay(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace wimbly
