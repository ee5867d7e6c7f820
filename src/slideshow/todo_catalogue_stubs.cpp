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
Form1::Form1(App& app) : app_(app), file1_(nullptr) {}
Form1::~Form1() = default;
FileList::FileList(QObject* parent) : QObject(parent) {}
bool FileList::setPath(const QString&) {
    return false;
}
void FileList::setPattern(const QString&) {}
void BuildPictureList(App&) {}
QString NextPicture(App&, const QString&) {
    return {};
}
int PreparePicture(App&, const QString&) {
    return 0;
}
int ReadBmpSize(App&, const QString&) {
    return 0;
}
bool FileExists(const QString&) {
    return false;
}
} // namespace lumivue
