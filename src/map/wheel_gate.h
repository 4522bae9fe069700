#pragma once

namespace m27 {

// Lets one zoom step through per burst of wheel messages. A zoom step closes
// the gate; the next wheel message finds it closed, is swallowed and asks for
// the 10 ms wheel timer; the timer's first tick opens the gate again. The
// timer itself lives in the widget layer (a single-shot QTimer), so tests can
// drive the gate without an event loop.
class WheelGate {
public:
    // True when the wheel message may act. False means the message belongs
    // to a burst that already zoomed: the caller starts the wheel timer
    // (unless it is already running) and drops the message.
    bool tryStep() const { return !closed_; }

    // The message acted: close the gate until the timer fires.
    void stepped() { closed_ = true; }

    // The first tick of the wheel timer; the caller stops the timer.
    void timerFired() { closed_ = false; }

    bool isClosed() const { return closed_; }

private:
    bool closed_ = false;
};

} // namespace m27
