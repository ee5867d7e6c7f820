#include "app/saver_control.h"

#include "app/app.h"
#include "app/sound_control.h"
#include "slideshow/form2.h"
#include "slideshow/picture_area.h"

namespace lumivue {

namespace {

// Setup mode: the run changed nothing but the pointer; the saver switch goes on all the same.
void EndSetupRun(App& app) {
    RestoreSystemPalette(app);
    ShowPointer(app);
    SetSaverActive(app, true);
    app.requestEnd(ExitProperEnd);
}

void KeepProtection(App& app) {
    // The unlock prompt (Form1, shown modally) goes here. Until it exists a stop request never
    // ends a protected run: the show carries on, or starts anew when Quillbox is on.
    if (app.settings().Quillbox != 0)
        app.requestNewShow();
}

// The shutdown steps. None of these calls throws or reports a failure, so every step runs
// whatever the one before achieved.
void EndSaverRun(App& app) {
    RestoreSystemPalette(app);
    if (app.isForm2Loaded())
        app.form2().Picture1().clearPicture();
    ShowPointer(app);
    SetSaverActive(app, true);
    RestoreSystemPalette(app);
    if (app.state.WaveDeviceCount > 0)
        StopSound(app);
    app.requestEnd(ExitProperEnd);
}

} // namespace

bool IsSaverActive(App& app) {
    return app.platform.saverSwitch.isActive();
}

void SetSaverActive(App& app, bool active) {
    app.platform.saverSwitch.setActive(active);
}

void ShowPointer(App& app) {
    while (app.platform.pointer.showCursor(true) < 0) {
    }
}

void HidePointer(App& app) {
    while (app.platform.pointer.showCursor(false) >= 0) {
    }
}

void MakeSystemModal(App& app, QWidget* window) {
    app.platform.systemModal.setSysModalWindow(window);
}

void RestoreSystemPalette(App& app) {
    app.platform.display.setSystemPaletteUse(app.state.DisplayDC, SYSPAL_STATIC);
}

void StopSaver(App& app) {
    if (app.state.SetupMode) {
        EndSetupRun(app);
        return;
    }
    if (!app.state.StoredPassword.isEmpty()) {
        KeepProtection(app);
        return;
    }
    // The message check (viewer instead of the end when Quillbox is on and messages wait) goes
    // here.
    EndSaverRun(app);
}

} // namespace lumivue
