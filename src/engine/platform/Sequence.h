#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace cf {

// How a suspended sequence waits. Awaiters stay trivially destructible
// (plain numbers only): GCC 12 destroys some temporary awaiters twice.
enum class WaitKind { None, ScaledSeconds, UnscaledSeconds, Frame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
};

// A timed sequence: a coroutine owned by one component. It starts running at
// once when started and goes on between frames after each wait.
class Sequence {
public:
    struct promise_type {
        WaitRequest wait;
        bool failed = false;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failed = true; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = {kind, seconds}; }
    void await_resume() const noexcept {}
};

// Waits that many seconds of scaled time (stands still at time scale 0).
inline WaitAwaiter seconds(float s) { return {WaitKind::ScaledSeconds, s}; }
// Waits that many seconds of real time, whatever the time scale.
inline WaitAwaiter unscaledSeconds(float s) { return {WaitKind::UnscaledSeconds, s}; }
// Waits until the next frame's sequence pass.
inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0}; }

}  // namespace cf
