/*
 * Builds the concrete services and exposes them through one Platform, whose references stay valid
 * as long as the RealPlatform lives.
 */
#include "platform/real_platform.h"

#include "platform/file_trace.h"
#include "platform/real_services.h"

namespace lumivue {

struct RealPlatform::Services {
    explicit Services(const QString& commandLine) : environment(commandLine) {}

    // Members are built in this order, so environment must precede profile and instanceLock, clock
    // must precede random, and platform comes last.
    ProcessEnvironment environment;
    FileProfile profile{environment};
    FlockInstanceLock instanceLock{FlockInstanceLock::defaultPath(environment)};
    CursorPointer pointer;
    X11SaverSwitch saverSwitch;
    ScreenDisplay display;
    GrabbingSystemModal systemModal;
    EffectSound sound;
    TimeOfDayClock clock;
    MersenneRandom random{clock};
    QtEventPump pump;
    GiflibGifLibrary gif;
    FileTrace trace{qgetenv("LUMIVUE_TRACE")};
    Platform platform{profile, environment, instanceLock, pointer, saverSwitch,
                      display, systemModal, sound,        clock,   random,
                      pump,    gif,         trace};
};

RealPlatform::RealPlatform(const QString& commandLine)
    : services_(std::make_unique<Services>(commandLine)) {}

// Defined here because unique_ptr needs the complete Services type to delete it.
RealPlatform::~RealPlatform() = default;

Platform& RealPlatform::platform() {
    return services_->platform;
}

} // namespace lumivue
