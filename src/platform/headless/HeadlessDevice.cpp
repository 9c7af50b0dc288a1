/*
 * Turns scripted calls into input events on one queue, which PollInput empties in the order they
 * were made. The map of fingers that are down decides which touch calls count, and the paused and
 * quit flags gate new touches and lifecycle changes. Acceleration bypasses the queue: it is worked
 * out from the clock whenever it is asked for.
 */
#include "platform/headless/HeadlessDevice.h"

#include "platform/headless/DeviceRules.h"

namespace wimbly {

HeadlessDevice::HeadlessDevice(Setup setup)
    : assetFolder_(std::move(setup.assetFolder)),
      dataFolder_(std::move(setup.dataFolder)),
      now_(std::move(setup.now)),
      seed_(setup.seed),
      utcSeconds_(setup.utcSeconds),
      utcOffsetSeconds_(setup.utcOffsetSeconds),
      online_(setup.online) {}

bool HeadlessDevice::Press(int finger, Vec2 screenPoint) {
    // A phone in the background, or closing, takes no touches.
    if (paused_ || quit_ || fingers_.contains(finger)) return false;
    fingers_[finger] = screenPoint;
    device_rules::Push(queue_, TouchInput{TouchInput::Kind::Down, finger, screenPoint});
    return true;
}

// Needs no check for a pause: Pause empties the map and Press refuses until Resume, so no finger
// is found meanwhile.
bool HeadlessDevice::Move(int finger, Vec2 screenPoint) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) return false;
    found->second = screenPoint;
    device_rules::Push(queue_, TouchInput{TouchInput::Kind::Move, finger, screenPoint});
    return true;
}

bool HeadlessDevice::Release(int finger) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) return false;
    // The Up carries the last position given by Press or Move, read before the entry is erased.
    device_rules::Push(queue_, TouchInput{TouchInput::Kind::Up, finger, found->second});
    fingers_.erase(found);
    return true;
}

bool HeadlessDevice::Cancel(int finger) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) return false;
    device_rules::Push(queue_, TouchInput{TouchInput::Kind::Cancel, finger, found->second});
    fingers_.erase(found);
    return true;
}

// Each Cancel erases its entry, which ends the loop; begin() is taken afresh because the erased
// iterator is no longer valid.
void HeadlessDevice::CancelAll() {
    while (!fingers_.empty()) Cancel(fingers_.begin()->first);
}

void HeadlessDevice::Wheel(Vec2 screenPoint, float turns) {
    device_rules::Push(queue_, WheelInput{screenPoint, turns});
}

void HeadlessDevice::Shake(double seconds, float g) {
    // A new shake replaces one still going on; the two are not added together.
    shakeStart_ = now_();
    shakeEnd_ = shakeStart_ + seconds;
    shakeG_ = g;
}

Vec3 HeadlessDevice::Acceleration() const {
    const double now = now_();
    // The end is exclusive: a shake of 0.5 s begun at 10 is over at exactly 10.5, and one of 0 s
    // never shows.
    if (now < shakeStart_ || now >= shakeEnd_) return gravity_;
    return device_rules::Shaken(gravity_, now - shakeStart_, shakeG_);
}

// Out of line and through Push: inlined into a caller, the push trips GCC 12's false warning.
void HeadlessDevice::Back() {
    device_rules::Push(queue_, KeyInput::Back);
}
void HeadlessDevice::Help() {
    device_rules::Push(queue_, KeyInput::Help);
}

void HeadlessDevice::Type(std::string_view text) {
    std::string run;
    // Queues the text gathered so far ahead of a key, keeping the typed order: "ab\bc" gives "ab",
    // Backspace, "c". Empty runs queue nothing.
    auto flush = [&] {
        if (!run.empty()) device_rules::Push(queue_, TextInput{std::move(run)});
        run.clear();
    };
    for (const char c : text) {
        if (c == '\b' || c == '\n') {
            flush();
            device_rules::Push(queue_, c == '\b' ? KeyInput::Backspace : KeyInput::Enter);
        } else {
            run.push_back(c);
        }
    }
    flush();
}

void HeadlessDevice::Pause() {
    if (paused_ || quit_) return;
    // Cancels are queued before the Pause event, so the game sees its touches end before it is
    // paused.
    CancelAll();
    paused_ = true;
    device_rules::Push(queue_, LifecycleInput::Pause);
}

void HeadlessDevice::Resume() {
    if (!paused_ || quit_) return;
    paused_ = false;
    device_rules::Push(queue_, LifecycleInput::Resume);
}

void HeadlessDevice::Quit() {
    if (quit_) return;
    // Must come before quit_ is set, since Pause does nothing after that. If already paused, no
    // second Pause is queued.
    Pause();
    quit_ = true;
    device_rules::Push(queue_, LifecycleInput::Quit);
}

std::vector<InputEvent> HeadlessDevice::PollInput() {
    std::vector<InputEvent> events;
    // The swap leaves the queue empty, so each event is handed out once.
    events.swap(queue_);
    return events;
}

bool HeadlessDevice::OpenLink(std::string_view url) {
    // A refused address is neither recorded nor causes a pause.
    if (!device_rules::IsWebLink(url)) return false;
    links_.emplace_back(url);
    // The browser comes to the front and the game goes to the back, until the player returns.
    if (!paused_ && !quit_) {
        // Both events are queued at once, so the next PollInput returns any Cancels, Pause and
        // Resume together. Fingers held before the link need a new Press.
        Pause();
        Resume();
    }
    return true;
}

}  // namespace wimbly
