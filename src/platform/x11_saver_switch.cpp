// The only file that includes X11 headers: their macros (None, Bool, Status) clash with Qt's
// names, so they come last and stay here.
#include "platform/real_services.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace lumivue {

namespace {

// Qt's own X connection, or null when the program runs on another Qt platform (offscreen).
::Display* x11Display() {
    if (!qGuiApp)
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Suspending needs version 1.1 of the MIT-SCREEN-SAVER extension.
bool canSuspend(::Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    return XScreenSaverQueryExtension(display, &eventBase, &errorBase) &&
           XScreenSaverQueryVersion(display, &major, &minor) && (major > 1 || minor >= 1);
}

} // namespace

bool X11SaverSwitch::isActive() {
    ::Display* display = x11Display();
    if (!display)
        return false;
    int timeout = 0;
    int interval = 0;
    int preferBlanking = 0;
    int allowExposures = 0;
    XGetScreenSaver(display, &timeout, &interval, &preferBlanking, &allowExposures);
    return timeout > 0;
}

void X11SaverSwitch::setActive(bool active) {
    // The suspension belongs to our connection: the server lifts it when the process ends.
    ::Display* display = x11Display();
    if (!display || !canSuspend(display))
        return;
    XScreenSaverSuspend(display, active ? False : True);
    XFlush(display);
}

} // namespace lumivue
