#pragma once

#include <array>
#include <coroutine>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace wimbly {

class Component;
struct RoutineTask;

// A timed routine: a coroutine that runs a step at a time between its waits.
//
//   Routine Blink() {
//       for (;;) {
//           light->SetActive(!light->ActiveSelf());
//           co_await Seconds(0.5f);
//       }
//   }
//
// Started with Component::StartRoutine(&Stage::Blink), which runs the first step at once, and
// stopped by the same member function. A routine may await another: `co_await Other();` runs it
// to its end first. Parameters are taken by value, since the caller's arguments are gone by the
// time the routine resumes.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto parent = h.promise().parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine runs it, inside the awaiting one, until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().parent = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits and tweens take seconds as floats; a float's rounding must not cost a whole frame.
inline constexpr double kTimeTolerance = 1e-6;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, EndOfFrame, FixedStep, GameTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0;  // for the two clocks: the time at which to resume
    float seconds = 0;
    std::function<bool()> condition;
};

// The awaitables. Seconds of game time stop while the game is in the background.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};
inline WaitAwaiter Seconds(float seconds) {
    return {Wait{Wait::Kind::GameTime, 0, seconds, {}}};
}
inline WaitAwaiter RealSeconds(float seconds) {
    return {Wait{Wait::Kind::RealTime, 0, seconds, {}}};
}
inline WaitAwaiter NextFrame() {
    return {Wait{Wait::Kind::NextFrame}};
}
inline WaitAwaiter EndOfFrame() {
    return {Wait{Wait::Kind::EndOfFrame}};
}
inline WaitAwaiter FixedStep() {
    return {Wait{Wait::Kind::FixedStep}};
}
// Waits until `condition` holds, checking once a frame. The condition must be a named object:
//
//   auto done = [transfer] { return transfer->isDone; };
//   co_await Until(done);
//
// The compiler this project is built with destroys a lambda that is made inside a co_await
// expression twice, which frees what it captured while it is still in use; taking only named
// conditions rules that out.
template <class Condition>
WaitAwaiter Until(Condition& condition) {
    return {Wait{Wait::Kind::Condition, 0, 0, std::function<bool()>(condition)}};
}
template <class Condition>
requires(!std::is_lvalue_reference_v<Condition>) void Until(Condition&&) = delete;

// A routine's parameters are taken by value: it resumes long after its caller has returned, so
// a reference would be left pointing at what is gone. StartRoutine refuses a routine with one at
// compile time.
template <class... Params>
concept RoutineParameters = (!std::is_reference_v<Params> && ...);

// Identifies a routine by its owner and member function, so that it can be stopped by name.
struct RoutineKey {
    const void* owner = nullptr;
    std::array<char, 2 * sizeof(void*)> function{};

    template <class F>
    static RoutineKey Of(const void* owner, F function) {
        static_assert(sizeof(F) <= sizeof(RoutineKey::function));
        RoutineKey key{owner, {}};
        std::memcpy(key.function.data(), &function, sizeof(F));
        return key;
    }
    bool operator==(const RoutineKey&) const = default;
};

struct RoutineTask {
    RoutineKey key;
    const Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, which the wait will resume
    Wait wait;
    // When a timed wait resumed the routine, the time it was due: the next timed wait counts from
    // there rather than from the frame that noticed it, so that repeated waits do not drift.
    double dueGame = -1, dueReal = -1;
    bool stopped = false, running = false;
};

// Runs every routine of a world. Routines of one owner die with it.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    void Start(const Component* owner, RoutineKey key, Routine routine);
    void Stop(RoutineKey key);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineKey key) const;
    size_t Count() const;

    // Resumes the routines whose waits of this kind are over.
    void Resume(Wait::Kind kind);
    // For the clocks: the scheduler reads them when a wait starts and when it checks one.
    double gameTime = 0, realTime = 0;
    // The routine whose step is running now, while one is.
    static RoutineTask* Running();

private:
    void Run(RoutineTask& task);
    void Sweep();
    bool Due(const RoutineTask& task, Wait::Kind kind) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    int depth_ = 0;
};

}  // namespace wimbly
