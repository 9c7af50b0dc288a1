// The game in a window: SDL for the window, drawing, input and sound; curl for the network.

#include <SDL.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "base/Files.h"
#include "base/Log.h"
#include "engine/App.h"
#include "main/Options.h"
#include "main/Paths.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/WindowPlace.h"
#include "platform/net/CurlNetwork.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDisplay.h"

using namespace wimbly;

namespace {

// A window of phone proportions that fits the screen, leaving room for the desktop's own bars.
SDL_Rect WindowSize() {
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 1000};
    int height = int(usable.h * 0.9);
    int width = height * 9 / 16;
    if (width > usable.w) {
        width = int(usable.w * 0.9);
        height = width * 16 / 9;
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
}

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions launch;
    launch.dataFolder = DefaultDataFolder();
    launch.settingsFile = DefaultSettingsFile();
    CLI::App cli{"Wimbly: one-screen puzzles where the obvious answer is wrong."};
    cli.set_version_flag("--version", std::string(WIMBLY_VERSION));
    bool dataFolderGiven = false;
    cli.add_option("--data-dir", launch.dataFolder, "Where saves and preferences are kept")
        ->check(CheckDataFolder, "FOLDER")
        ->each([&](const std::string&) { dataFolderGiven = true; });
    cli.add_option("--settings", launch.settingsFile,
                   "A JSON file of addresses, keys and store ids")
        ->each([&](const std::string&) { launch.settingsGiven = true; });
    cli.add_option("--stage", launch.stage, "Play one stage by its sku, on a throw-away record");
    cli.add_flag("--verbose", launch.verbose, "Log to the terminal");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("wimbly %s\n", WIMBLY_VERSION);
        return 0;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "wimbly: %s (see --help)\n", error.what());
        return 2;
    }
    log::SetVerbose(launch.verbose);
    SdlDisplay::SetVerbose(launch.verbose);

    App::Options options;
    options.firstScene = kFirstScene;
    options.stage = launch.stage;
    if (std::string error; !ReadSettings(launch, options, &error)) {
        std::fprintf(stderr, "wimbly: %s\n", error.c_str());
        return 2;
    }
    std::error_code ignored;
    // A stage played on its own plays on a throw-away record, unless a folder was named.
    std::filesystem::path throwAway;
    if (!launch.stage.empty() && !dataFolderGiven) {
        throwAway =
            std::filesystem::temp_directory_path() / ("wimbly-stage-" + std::to_string(::getpid()));
        launch.dataFolder = throwAway;
        SetSyncedWrites(false);
    }
    std::filesystem::create_directories(launch.dataFolder, ignored);
    const std::filesystem::path assets = FindAssetFolder(argv[0]);

    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL's own handlers would turn SIGINT and SIGTERM into an event that nothing reads until the
    // loop runs; the device's handlers end the program or have the loop end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "wimbly: no display to open a window on (%s)\n", SDL_GetError());
        return 1;
    }
    // The window opens where and as big as it was left, if that still fits the desktop. A stage
    // played on a throw-away record still keeps the window's place with the player's own data.
    WindowPlace place((throwAway.empty() ? launch.dataFolder : DefaultDataFolder()) /
                      "Window.json");
    place.Load();
    constexpr WindowPlace::Box kMinimum{0, 0, 270, 480};
    const auto kept = place.Restore(WindowPlace::UsableDisplays(), kMinimum);
    SDL_Rect size = WindowSize();
    if (kept) size = {kept->x, kept->y, kept->width, kept->height};
    SDL_Window* window = SDL_CreateWindow("Wimbly", size.x, size.y, size.w, size.h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "wimbly: cannot open a window (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(window, kMinimum.width, kMinimum.height);
    if (kept && place.Maximized()) SDL_MaximizeWindow(window);
    place.Follow(window);
    auto display = SdlDisplay::ForWindow(window, assets);
    if (!display) {
        std::fprintf(stderr, "wimbly: cannot draw in the window (%s)\n", SDL_GetError());
        return 1;
    }
    // Building the game, and the stage asked for with --stage, takes a tenth of a second or
    // more; the window shows the bare paper meanwhile rather than whatever lay under it.
    display->Present(Frame{});
    const double start = Seconds();
    auto now = [start] { return Seconds() - start; };
    DesktopDevice device({assets,
                          launch.dataFolder,
                          [&](Vec2 point) { return display->WindowToScreen(point); },
                          now,
                          {}});
    device.UseHardware();
    SdlAudio audio(assets / "sounds", now);
    CurlNetwork network;
    Platform platform{device, *display, audio, network};

    int status = 0;
    {
        App app(platform, options);
        if (std::string error; !app.Start(&error)) {
            std::fprintf(stderr, "wimbly: %s\n", error.c_str());
            status = 1;
        } else {
            // Fixed steps of 1/60 s on the real clock; a late frame is caught up, a long stall
            // (a dragged window, a debugger) is forgiven rather than raced through.
            //
            // Once nothing has been drawn, and the window and the device have been still, for
            // kLivelySeconds, the loop wakes only every kIdleSteps frames, or at once when the
            // window has an event, and takes the frames it slept through one after another,
            // drawing after the last. Every frame still runs, at its time on the game's clock; a
            // change the game makes on its own while the screen is still shows up to
            // kIdleSteps - 1 frames late, and the first frame it draws makes the loop wake every
            // frame again.
            constexpr double kLivelySeconds = 1;
            constexpr int kIdleSteps = 6;
            double next = now();
            double livelyUntil = next + kLivelySeconds;
            auto take = [&](const SDL_Event& event) {
                // A resized, exposed or restored window is drawn afresh by the next step, though
                // nothing in the game changed.
                display->OnWindowEvent(event);
                if (event.type == SDL_WINDOWEVENT) place.Follow(window);
                device.Feed(event);
                livelyUntil = now() + kLivelySeconds;
            };
            for (bool running = true; running;) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) take(event);
                const double time = now();
                if (!device.Settled(time)) livelyUntil = time + kLivelySeconds;
                const bool idle = time >= livelyUntil;
                if (time - next > 0.25) next = time;
                const uint64_t drawn = app.FramesDrawn();
                const int most = idle ? kIdleSteps : 4;
                for (int steps = 0; time >= next && steps < most && running; ++steps) {
                    next += World::kFrameSeconds;
                    // Only the last of the frames taken together is drawn: when drawing takes
                    // longer than a frame (a large window on the software renderer), drawing
                    // every frame caught up would fall further behind each time, and the game's
                    // clock would run slow.
                    const bool last = time < next || steps + 1 == most;
                    running = app.Step(last);
                }
                if (app.FramesDrawn() != drawn) livelyUntil = now() + kLivelySeconds;
                if (time < livelyUntil) {
                    // Sleep the whole wait: SDL_Delay counts whole milliseconds, and the loop
                    // would spin through the rest of every frame polling the window.
                    const double wait = next - now();
                    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                } else {
                    // Until the frames are due or the window has an event.
                    const double wait = next + (kIdleSteps - 1) * World::kFrameSeconds - now();
                    if (wait > 0 && SDL_WaitEventTimeout(&event, int(std::ceil(wait * 1000))))
                        take(event);
                }
            }
        }
    }
    display.reset();
    place.Follow(window);
    place.Save();
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (!throwAway.empty()) std::filesystem::remove_all(throwAway, ignored);
    return status;
}
