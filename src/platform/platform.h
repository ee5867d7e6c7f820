/*
 * Bundles references to the services so that code can receive them as one object. It owns none of
 * them, so whoever fills it must keep them alive while it is in use.
 */
#pragma once
// The platform services the program uses, one small interface each.
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/environment.h"
#include "platform/event_pump.h"
#include "platform/gif_library.h"
#include "platform/instance_lock.h"
#include "platform/pointer.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/saver_switch.h"
#include "platform/sound.h"
#include "platform/system_modal.h"
#include "platform/trace.h"

namespace lumivue {

struct Platform {
    Profile& profile;
    Environment& environment;
    InstanceLock& instanceLock;
    Pointer& pointer;
    SaverSwitch& saverSwitch;
    Display& display;
    SystemModal& systemModal;
    Sound& sound;
    Clock& clock;
    Random& random;
    EventPump& pump;
    GifLibrary& gif;
    // The only member with a default, so an initializer may leave it out.
    Trace& trace = noTrace();
};

} // namespace lumivue
