// Temporary empty bodies so that the tree links while the subsystems are written; whoever
// implements one of them removes it from here, and the file once it is empty.
#include "app/program.h"
#include "app/run.h"
#include "app/saver_control.h"
#include "app/settings.h"
#include "app/sound_control.h"
#include "password/form1.h"
#include "password/stored_password.h"
#include "platform/ini.h"
#include "platform/real_platform.h"
#include "setup/setup_form.h"
#include "slideshow/catalogue.h"
#include "slideshow/file_list.h"
#include "slideshow/form2.h"
#include "slideshow/form3.h"
#include "slideshow/picture_area.h"
#include "slideshow/picture_loading.h"
#include "slideshow/slide_show.h"
#include "slideshow/transitions.h"
#include <cstdlib>

namespace lumivue {
void ReadSettings(App&) {}
bool IsSaverActive(App&) {
    return false;
}
void SetSaverActive(App&, bool) {}
void ShowPointer(App&) {}
void HidePointer(App&) {}
void MakeSystemModal(App&, QWidget*) {}
void RestoreSystemPalette(App&) {}
void StopSaver(App&) {}
void StartSound(App&) {}
void StopSound(App&) {}
int Main(App&) {
    return 0;
}
int runLumivue(int, char**) {
    return 0;
}
QString ScramblePassword(const QString&) {
    return {};
}
void UnscramblePassword(App&) {}
bool PasswordMatches(const QString&, const QString&) {
    return false;
}
bool IsPasswordHash(const QString&) {
    return false;
}
SetupForm::SetupForm(App& app) : app_(app) {}
SetupForm::~SetupForm() = default;
} // namespace lumivue
