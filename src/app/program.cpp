#include "app/program.h"

#include "app/app.h"
#include "app/saver_control.h"
#include "app/settings.h"
#include "app/sound_control.h"
#include "password/form1.h"
#include "setup/setup_form.h"
#include "slideshow/file_list.h"
#include "slideshow/form3.h"
#include "slideshow/slide_show.h"

#include <QApplication>

namespace lumivue {

namespace {

// The pointer step sits between the title and the show flag so that the pointer is visible
// whatever state an earlier program left it in.
void SetStartValues(App& app) {
    State& state = app.state;
    state.WaveDeviceCount = 0;
    state.SetupMode = false;
    state.PromptActive = false;
    state.ProgramTitle = QStringLiteral("Lumivue");
    ShowPointer(app);
    state.SlideWindowShown = false;
}

// Switches are plain substrings with exact case and do not exclude each other.
bool hasSwitch(const QString& commandLine, const char* option) {
    return commandLine.contains(QLatin1String(option));
}

void OpenSetup(App& app) {
    app.state.SetupMode = true;
    app.setupForm().show();
}

// Takes the screen for the run, then shows until a handler ends the program.
int RunSaver(App& app) {
    State& state = app.state;
    SetSaverActive(app, false);
    state.DisplayDC = app.platform.display.createDisplayContext();
    HidePointer(app);
    StartSound(app);
    Form3& backdrop = app.form3();
    backdrop.showBackdrop();
    state.ScreenHeight = int16_t(backdrop.height());
    state.ScreenWidth = int16_t(backdrop.width());
    // Loads Form1 unseen: the saver window copies its geometry, the catalogue reads its listing.
    app.form1().File1().setPath(app.settings().BitMapsDir);
    return RunShows(app);
}

} // namespace

int Main(App& app) {
    if (!app.platform.instanceLock.tryAcquire())
        return ExitAlreadyRunning;
    SetStartValues(app);
    app.state.CommandLine = app.platform.environment.commandLine();
    ReadSettings(app);

    const QString& commandLine = app.state.CommandLine;
    if (hasSwitch(commandLine, "/t") && IsSaverActive(app)) {
        ShowPointer(app);
        return ExitProperEnd;
    }
    if (hasSwitch(commandLine, "/c"))
        OpenSetup(app);
    if (hasSwitch(commandLine, "/s") || commandLine.isEmpty())
        return RunSaver(app);
    // The setup dialog keeps the program alive; closing it ends the event loop.
    if (app.state.SetupMode)
        return QApplication::exec();
    return ExitProperEnd;
}

} // namespace lumivue
