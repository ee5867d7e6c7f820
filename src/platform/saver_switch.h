#pragma once
// The desktop's own idle screen saver.

namespace lumivue {

class SaverSwitch {
public:
    virtual ~SaverSwitch() = default;
    // Whether the desktop starts a screen saver of its own after idle time; false when unknown.
    virtual bool isActive() = 0;
    // Suspends (false) or releases (true) the desktop's saver for the life of this process only.
    virtual void setActive(bool active) = 0;
};

} // namespace lumivue
