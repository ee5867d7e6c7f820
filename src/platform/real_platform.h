#pragma once
// The real platform services: profile files, X11, Qt Multimedia, giflib, the system clock.
#include "platform/platform.h"

#include <QString>
#include <memory>

namespace lumivue {

class RealPlatform {
public:
    // `commandLine` is the program's arguments joined by blanks, taken before Qt saw them.
    explicit RealPlatform(const QString& commandLine);
    ~RealPlatform();
    Platform& platform();

private:
    struct Services;
    std::unique_ptr<Services> services_;
};

} // namespace lumivue
