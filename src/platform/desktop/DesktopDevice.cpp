#include "platform/desktop/DesktopDevice.h"

#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <random>
#include <set>

#include "platform/headless/DeviceRules.h"

extern char** environ;

namespace wimbly {

namespace {

constexpr double kTurnDegreesPerSecond = 90;
// How fast a released tilt settles: the angle left shrinks by e every 1/8 s.
constexpr double kEaseRate = 8;
constexpr double kRestDegrees = 0.5;
// A Ctrl press puts its two fingers down once the mouse is this far away, so that the fingers
// never lie on top of each other, which no hand can do.
constexpr float kMirrorStart = 12;
// A right click this near a standing finger lifts it; a right press that moves further drags.
constexpr float kGrabRadius = 60;
constexpr float kClickSlop = 8;

// The quit signal that arrived (SIGINT or SIGTERM), or 0.
volatile std::sig_atomic_t gSignalled = 0;
// The handlers are the process's: installed with the first device and put back with the last.
int gDevices = 0;
struct sigaction gOldInterrupt, gOldTerminate, gOldAlarm;

// Ends the process as the signal would have without a handler.
void EndBySignal(int signal) {
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    sigprocmask(SIG_UNBLOCK, &just, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// A quit signal is delivered by the next PollInput as pause and quit, so that the loop saves and
// ends. Nothing may keep the process from ending, though: not a start-up that has not reached the
// loop yet, nor a frame that is stuck. The alarm ends it when the loop has not taken the signal
// in time, and a second signal ends it at once.
void OnSignal(int signal) {
    if (gSignalled) EndBySignal(signal);
    gSignalled = signal;
    alarm(DesktopDevice::kQuitGraceSeconds);
}

void OnAlarm(int) {
    EndBySignal(gSignalled ? int(gSignalled) : SIGTERM);
}

double Wrap(double degrees) {
    degrees = std::fmod(degrees, 360);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// Turns an angle at the given rate while `direction` is held, or eases it back to rest.
double Advance(double degrees, int direction, double seconds) {
    if (direction != 0) return Wrap(degrees + direction * kTurnDegreesPerSecond * seconds);
    degrees *= std::exp(-kEaseRate * seconds);
    return std::abs(degrees) < kRestDegrees ? 0 : degrees;
}

Vec2 Clamped(Vec2 point) {
    return glm::clamp(point, kScreenRect.min, kScreenRect.max);
}

}  // namespace

DesktopDevice::DesktopDevice(Setup setup)
    : assetFolder_(std::move(setup.assetFolder)),
      dataFolder_(std::move(setup.dataFolder)),
      toScreen_(std::move(setup.toScreen)),
      now_(std::move(setup.now)),
      openInBrowser_(std::move(setup.openInBrowser)) {
    if (!openInBrowser_) {
        openInBrowser_ = [this](const std::string& url) {
            // No shell: the address is one argument and nothing in it is interpreted.
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            pid_t child = 0;
            const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
            if (error != 0) {
                fmt::print(stderr, "Cannot start xdg-open: {}\n", std::strerror(error));
                return false;
            }
            children_.push_back(child);
            return true;
        };
    }
    tilt_.at = now_();

    gSignalled = 0;
    if (gDevices++ == 0) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // One quit signal at a time, so that the second one finds the first one's mark.
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &gOldInterrupt);
        sigaction(SIGTERM, &action, &gOldTerminate);
        action.sa_handler = OnAlarm;
        sigaction(SIGALRM, &action, &gOldAlarm);
    }
}

DesktopDevice::~DesktopDevice() {
    if (--gDevices == 0) {
        // The program ends (or another device follows) without waiting for the grace to run out.
        alarm(0);
        sigaction(SIGINT, &gOldInterrupt, nullptr);
        sigaction(SIGTERM, &gOldTerminate, nullptr);
        sigaction(SIGALRM, &gOldAlarm, nullptr);
    }
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    for (const int child : children_) waitpid(child, nullptr, WNOHANG);
}

void DesktopDevice::UseHardware() {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) {
            hasTouchScreen_ = true;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
            accelerometer_ = sensor;
            accelerometerId_ = SDL_SensorGetInstanceID(sensor);
        }
    }
}

bool DesktopDevice::QuitRequested() const {
    return quitting_ || gSignalled;
}

bool DesktopDevice::Settled(double now) const {
    constexpr double kRestDegrees = 0.01;
    const Tilt tilt = TiltAt(now);
    return down_.empty() && !leftHeld_ && !rightHeld_ && !ctrlHeld_ && !shakeHeld_ &&
           now >= shakeEnd_ && now >= vibratingUntil_ &&
           std::none_of(std::begin(arrows_), std::end(arrows_), [](bool held) { return held; }) &&
           std::abs(tilt.pitch) < kRestDegrees && std::abs(tilt.roll) < kRestDegrees;
}

void DesktopDevice::Feed(const SDL_Event& event) {
    if (quitting_) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: OnMouseButton(event, true); break;
        case SDL_MOUSEBUTTONUP: OnMouseButton(event, false); break;
        case SDL_MOUSEMOTION: OnMouseMotion(event); break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 point = toScreen_(Vec2(event.wheel.mouseX, event.wheel.mouseY));
            float turns = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turns = -turns;
            if (IsOnScreen(point) && turns != 0)
                device_rules::Push(queue_, WheelInput{point, turns});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event); break;
        case SDL_KEYDOWN: OnKey(event, true); break;
        case SDL_KEYUP: OnKey(event, false); break;
        case SDL_TEXTINPUT:
            if (typing_) device_rules::Push(queue_, TextInput{event.text.text});
            break;
        case SDL_SENSORUPDATE:
            if (event.sensor.which == accelerometerId_) {
                // SDL gives the push of the ground in m/s^2, +y up the screen when upright.
                const float* d = event.sensor.data;
                sensed_ = -Vec3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY;
            }
            break;
        case SDL_WINDOWEVENT: OnWindow(event); break;
        case SDL_APP_WILLENTERBACKGROUND: Pause(); break;
        case SDL_APP_DIDENTERFOREGROUND: Resume(); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING: BeginQuit(); break;
        default: break;
    }
}

void DesktopDevice::OnMouseButton(const SDL_Event& event, bool down) {
    if (event.button.which == SDL_TOUCH_MOUSEID) return;  // a touch already counted
    const Vec2 point = toScreen_(Vec2(event.button.x, event.button.y));
    if (event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
            if (leftHeld_) return;
            leftHeld_ = true;
            if (!IsOnScreen(point) || down_.contains(0)) return;
            if (ctrlHeld_) {
                mirroring_ = true;
                pressPoint_ = point;
            } else {
                Touch(TouchInput::Kind::Down, 0, point);
                mouseFingerDown_ = true;
            }
        } else {
            if (mouseFingerDown_ && mirroring_) {
                // The pair lifts where it has got to, as shown.
                Touch(TouchInput::Kind::Up, 0, down_[0]);
                Touch(TouchInput::Kind::Up, mirrorFinger_, down_[mirrorFinger_]);
            } else if (mouseFingerDown_) {
                Touch(TouchInput::Kind::Up, 0, Clamped(point));
            }
            leftHeld_ = mouseFingerDown_ = mirroring_ = false;
            mirrorFinger_ = -1;
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        if (down) {
            if (rightHeld_ || !IsOnScreen(point)) return;
            rightHeld_ = true;
            rightPress_ = point;
            rightMoved_ = false;
            rightFinger_ = -1;
            float nearest = kGrabRadius;
            for (const int finger : standing_) {
                const float distance = glm::distance(down_[finger], point);
                if (distance <= nearest) {
                    nearest = distance;
                    rightFinger_ = finger;
                }
            }
            rightNew_ = rightFinger_ < 0;
            if (rightNew_) {
                rightFinger_ = FreeFinger(1);
                standing_.push_back(rightFinger_);
                Touch(TouchInput::Kind::Down, rightFinger_, point);
            }
        } else if (rightHeld_) {
            if (!rightNew_ && !rightMoved_ && down_.contains(rightFinger_)) {
                Touch(TouchInput::Kind::Up, rightFinger_, down_[rightFinger_]);
                std::erase(standing_, rightFinger_);
            }
            rightHeld_ = false;
            rightFinger_ = -1;
        }
    }
}

void DesktopDevice::OnMouseMotion(const SDL_Event& event) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 point = Clamped(toScreen_(Vec2(event.motion.x, event.motion.y)));
    if (mirroring_) {
        if (!mouseFingerDown_ && glm::distance(point, pressPoint_) >= kMirrorStart) {
            mouseFingerDown_ = true;
            mirrorFinger_ = FreeFinger(1);
            pinch_.centre = glm::round(pressPoint_);
            pinch_.offset = pinch_.target = PinchOffset(point);
            pinch_.step = Vec2(0);
            Touch(TouchInput::Kind::Down, 0, pinch_.centre + pinch_.offset);
            Touch(TouchInput::Kind::Down, mirrorFinger_, pinch_.centre - pinch_.offset);
        } else if (mouseFingerDown_) {
            // The pair follows in PollInput, a frame at a time.
            pinch_.target = PinchOffset(point);
        }
    } else if (mouseFingerDown_) {
        Touch(TouchInput::Kind::Move, 0, point);
    }
    if (rightHeld_ && down_.contains(rightFinger_)) {
        if (glm::distance(point, rightPress_) >= kClickSlop) rightMoved_ = true;
        if (rightMoved_) Touch(TouchInput::Kind::Move, rightFinger_, point);
    }
}

void DesktopDevice::OnFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // Touchpads move the pointer instead; only a screen's touches are fingers.
    if (touch.touchId == SDL_MOUSE_TOUCHID ||
        SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    hasTouchScreen_ = true;
    SDL_Window* window = SDL_GetWindowFromID(touch.windowID);
    if (!window) window = SDL_GetKeyboardFocus();
    if (!window) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Vec2 point = toScreen_(Vec2(touch.x * float(width), touch.y * float(height)));

    auto found = touches_.find(touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (found != touches_.end() || !IsOnScreen(point)) return;
        const int finger = FreeFinger(0);
        touches_[touch.fingerId] = finger;
        Touch(TouchInput::Kind::Down, finger, point);
    } else if (found != touches_.end()) {
        const bool up = event.type == SDL_FINGERUP;
        Touch(up ? TouchInput::Kind::Up : TouchInput::Kind::Move, found->second, Clamped(point));
        if (up) touches_.erase(found);
    }
}

void DesktopDevice::OnKey(const SDL_Event& event, bool down) {
    const SDL_Keycode key = event.key.keysym.sym;
    const bool fresh = down && !event.key.repeat;
    if (key == SDLK_LCTRL || key == SDLK_RCTRL) {
        ctrlHeld_ = down;
        return;
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (fresh) device_rules::Push(queue_, KeyInput::Back);
        return;
    }
    if (key == SDLK_F1) {
        if (fresh) device_rules::Push(queue_, KeyInput::Help);
        return;
    }
    if (typing_) {
        if (down && key == SDLK_BACKSPACE) device_rules::Push(queue_, KeyInput::Backspace);
        if (down && (key == SDLK_RETURN || key == SDLK_KP_ENTER))
            device_rules::Push(queue_, KeyInput::Enter);
        return;
    }

    int arrow = -1;
    switch (key) {
        case SDLK_UP: arrow = kUp; break;
        case SDLK_DOWN: arrow = kDown; break;
        case SDLK_LEFT: arrow = kLeft; break;
        case SDLK_RIGHT: arrow = kRight; break;
        default: break;
    }
    const double now = now_();
    if (arrow >= 0) {
        tilt_ = TiltAt(now);  // what was held so far counts up to now
        arrows_[arrow] = down;
    } else if (key == SDLK_SPACE) {
        if (fresh) {
            if (!shakeHeld_ && now >= shakeEnd_) shakeStart_ = now;
            shakeHeld_ = true;
            shakeEnd_ = std::max(shakeEnd_, now + device_rules::kShakeSeconds);
        } else if (!down) {
            shakeHeld_ = false;
            shakeEnd_ = std::max(shakeEnd_, now);
        }
    }
}

void DesktopDevice::OnWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keys and buttons held now will not be seen coming up.
            CancelAll();
            ReleaseArrows();
            ctrlHeld_ = false;
            if (shakeHeld_) shakeHeld_ = false, shakeEnd_ = std::max(shakeEnd_, now_());
            // A window in the background is a game in the background, as on a phone.
            Pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Resume(); break;
        case SDL_WINDOWEVENT_MINIMIZED: Pause(); break;
        case SDL_WINDOWEVENT_RESTORED: Resume(); break;
        default: break;
    }
}

void DesktopDevice::Touch(TouchInput::Kind kind, int finger, Vec2 position) {
    if (kind == TouchInput::Kind::Down || kind == TouchInput::Kind::Move) {
        down_[finger] = position;
    } else {
        down_.erase(finger);
    }
    device_rules::Push(queue_, TouchInput{kind, finger, position});
}

int DesktopDevice::FreeFinger(int from) const {
    while (down_.contains(from)) ++from;
    return from;
}

bool DesktopDevice::IsOnScreen(Vec2 point) const {
    return kScreenRect.Contains(point);
}

void DesktopDevice::CancelAll() {
    for (const auto& [finger, position] : down_) {
        device_rules::Push(queue_, TouchInput{TouchInput::Kind::Cancel, finger, position});
    }
    down_.clear();
    standing_.clear();
    touches_.clear();
    leftHeld_ = mouseFingerDown_ = mirroring_ = rightHeld_ = false;
    mirrorFinger_ = rightFinger_ = -1;
}

void DesktopDevice::Pause() {
    if (paused_ || quitting_) return;
    CancelAll();
    paused_ = true;
    device_rules::Push(queue_, LifecycleInput::Pause);
}

void DesktopDevice::Resume() {
    if (!paused_ || quitting_) return;
    paused_ = false;
    device_rules::Push(queue_, LifecycleInput::Resume);
}

void DesktopDevice::BeginQuit() {
    if (quitting_) return;
    Pause();
    quitting_ = true;
    device_rules::Push(queue_, LifecycleInput::Quit);
}

Vec2 DesktopDevice::PinchOffset(Vec2 point) const {
    // Whole pixels, and no further than keeps both fingers on the screen.
    const Vec2 room = glm::min(pinch_.centre - kScreenRect.min, kScreenRect.max - pinch_.centre);
    return glm::clamp(glm::round(point - pinch_.centre), -room, room);
}

void DesktopDevice::StepPinch() {
    // A stage that reads a pinch compares the change of the gap from one frame to the next, and
    // may skip a frame whose change is not as large as the last (073 does). A mouse gives its
    // moves in uneven bursts, and a slow one leaves frames without any: a pinch that followed it
    // directly would stall there. So each axis of the offset moves in whole steps of one size
    // for as long as the mouse keeps its pace, about a third of the way left each frame: the
    // step changes only when that third is two pixels away from it, and a pair at rest sets off
    // only once the mouse is three pixels ahead, so that even the slowest pinch comes in runs of
    // equal steps, of which the stage takes all but the first.
    constexpr float kShare = 3;
    const Vec2 before = pinch_.offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float left = pinch_.target[axis] - pinch_.offset[axis];
        float& step = pinch_.step[axis];
        if (left == 0 || (step == 0 && std::abs(left) < 3)) {
            step = 0;
            continue;
        }
        const float wanted = std::max(1.f, std::floor(std::abs(left) / kShare));
        if (step == 0 || std::abs(wanted - step) >= 2) step = wanted;
        pinch_.offset[axis] += std::copysign(std::min(step, std::abs(left)), left);
    }
    if (pinch_.offset == before) return;
    Touch(TouchInput::Kind::Move, 0, pinch_.centre + pinch_.offset);
    Touch(TouchInput::Kind::Move, mirrorFinger_, pinch_.centre - pinch_.offset);
}

std::vector<InputEvent> DesktopDevice::PollInput() {
    std::erase_if(children_, [](int child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    if (gSignalled && !quitting_) {
        BeginQuit();
        // From the quit on, the same grace again for the loop to save and end.
        alarm(kQuitGraceSeconds);
    }
    tilt_ = TiltAt(now_());
    if (mirroring_ && mouseFingerDown_) StepPinch();

    // Only the last of a finger's moves counts, so that the two fingers of a pinch always arrive
    // together, each where the mouse last put it.
    std::vector<InputEvent> events;
    events.swap(queue_);
    std::set<int> movedLater;
    std::vector<bool> keep(events.size(), true);
    for (size_t i = events.size(); i-- > 0;) {
        const auto* touch = std::get_if<TouchInput>(&events[i]);
        if (!touch) continue;
        if (touch->kind != TouchInput::Kind::Move) {
            movedLater.erase(touch->finger);
        } else if (!movedLater.insert(touch->finger).second) {
            keep[i] = false;
        }
    }
    std::vector<InputEvent> kept;
    kept.reserve(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        if (keep[i]) kept.push_back(std::move(events[i]));
    }
    return kept;
}

DesktopDevice::Tilt DesktopDevice::TiltAt(double now) const {
    Tilt tilt = tilt_;
    const double seconds = std::max(0.0, now - tilt.at);
    tilt.pitch = Advance(tilt.pitch, int(arrows_[kUp]) - int(arrows_[kDown]), seconds);
    tilt.roll = Advance(tilt.roll, int(arrows_[kLeft]) - int(arrows_[kRight]), seconds);
    tilt.at = std::max(now, tilt.at);
    return tilt;
}

void DesktopDevice::ReleaseArrows() {
    tilt_ = TiltAt(now_());
    std::fill(std::begin(arrows_), std::end(arrows_), false);
}

Vec3 DesktopDevice::Acceleration() const {
    const double now = now_();
    const Tilt tilt = TiltAt(now);
    const bool atRest = tilt.pitch == 0 && tilt.roll == 0;
    Vec3 gravity = sensed_;
    if (!accelerometer_ || !atRest) {
        // Roll the upright phone's left edge down, then turn its top away from the player.
        const double pitch = glm::radians(tilt.pitch), roll = glm::radians(tilt.roll);
        gravity = Vec3(float(-std::sin(roll)), float(-std::cos(roll) * std::cos(pitch)),
                       float(-std::cos(roll) * std::sin(pitch)));
    }
    if (now >= shakeStart_ && (shakeHeld_ || now < shakeEnd_)) {
        gravity = device_rules::Shaken(gravity, now - shakeStart_, device_rules::kShakeG);
    }
    return gravity;
}

StandIns DesktopDevice::CurrentStandIns() const {
    StandIns standIns;
    standIns.inUse = !hasTouchScreen_ || !accelerometer_;
    for (const int finger : standing_) standIns.fingers.push_back(down_.at(finger));
    if (mirroring_ && mouseFingerDown_) standIns.fingers.push_back(down_.at(mirrorFinger_));
    const double now = now_();
    const Tilt tilt = TiltAt(now);
    standIns.isTilted = tilt.pitch != 0 || tilt.roll != 0 ||
                        (now >= shakeStart_ && (shakeHeld_ || now < shakeEnd_));
    standIns.isVibrating = now < vibratingUntil_;
    return standIns;
}

void DesktopDevice::SetTyping(bool typing) {
    if (typing == typing_) return;
    typing_ = typing;
    if (typing) {
        ReleaseArrows();
        if (shakeHeld_) shakeHeld_ = false, shakeEnd_ = std::max(shakeEnd_, now_());
    }
}

double DesktopDevice::UtcSeconds() const {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int DesktopDevice::UtcOffsetSeconds() const {
    // Asked on every frame; the local time's offset is worked out once a second.
    static std::time_t workedOutAt = -1;
    static int offset = 0;
    const std::time_t now = std::time(nullptr);
    if (now == workedOutAt) return offset;
    std::tm local{};
    offset = localtime_r(&now, &local) ? int(local.tm_gmtoff) : 0;
    workedOutAt = now;
    return offset;
}

uint32_t DesktopDevice::RandomSeed() {
    return std::random_device{}();
}

float DesktopDevice::Dpi() const {
    float dpi = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) return 0;
    return dpi;
}

bool DesktopDevice::OpenLink(std::string_view url) {
    if (!device_rules::IsWebLink(url)) {
        fmt::print(stderr, "Not opening a link that is not a plain http or https address\n");
        return false;
    }
    if (!openInBrowser_(std::string(url))) return false;
    // As a phone does when the browser comes to the front and the player comes back.
    if (!paused_ && !quitting_) {
        Pause();
        Resume();
    }
    return true;
}

void DesktopDevice::CopyToClipboard(std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        fmt::print(stderr, "Cannot copy to the clipboard: {}\n", SDL_GetError());
    }
}

void DesktopDevice::Vibrate(float seconds) {
    vibratingUntil_ = std::max(vibratingUntil_, now_() + double(seconds));
}

}  // namespace wimbly
