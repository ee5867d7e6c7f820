#pragma once
// The window event queue: the only way long loops let input in.

namespace lumivue {

class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs every pending event of the process, then returns.
    virtual void processEvents() = 0;
    // Runs events as they come until the next frame of the screen's refresh rate is due.
    // Returns early when `interrupt` was called from inside an event.
    virtual void waitForNextFrame() = 0;
    // Runs events as they come for at most `seconds`; returns after the first event batch or at
    // the deadline, whichever comes first.
    virtual void waitForEvents(double seconds) = 0;
    // Makes a wait that is in progress return after the current event.
    virtual void interrupt() = 0;
};

} // namespace lumivue
