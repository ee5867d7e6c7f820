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
// Returns exit code 0 at once, without starting a show.
int RunShows(App&) {
    return 0;
}
void RunSlideShow(App&) {
    // The header declares this function noreturn, so the body must not fall off its end; aborting
    // satisfies that.
    std::abort();
}
void CenterPicture(App&) {}
void PauseSeconds(App&, double) {}
int RoundHalfEven(double v) {
    // The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    return int(v);
}
void EntrySetUp(App&, int) {}
void EntryMotion(App&, int) {}
void ExitMotion(App&, int) {}
void RevealDown(App&) {}
void WipeToBlack(App&) {}
PictureArea::PictureArea(const QString& name, QObject* parent) : QObject(parent) {
    // The name goes to the QObject, so the area can be told apart by objectName.
    setObjectName(name);
}
void PictureArea::setLeft(int) {}
void PictureArea::setTop(int) {}
void PictureArea::setSize(int, int) {}
void PictureArea::setVisible(bool) {}
bool PictureArea::loadPicture(const QString&) {
    // Reports failure, in keeping with a body that loads nothing.
    return false;
}
void PictureArea::clearPicture() {}
void PictureArea::setPictureFrom(const PictureArea&) {}
void PictureArea::bitBlt(int, int, int, int, const PictureArea&, int, int, RasterOp) {}
void PictureArea::repaint() {}
void PictureArea::markDirty(const QRect&) {}
// Both picture area pointers start null, and no body here creates the areas.
Form2::Form2(App& app) : app_(app), picture1_(nullptr), picture2_(nullptr) {}
Form2::~Form2() = default;
void Form2::InterruptShow() {}
// Qt reaches the event handlers through virtual calls, so they need bodies to link even though no
// code here calls them. Being empty, they also drop the event without passing it to the base
// class.
void Form2::paintEvent(QPaintEvent*) {}
void Form2::keyPressEvent(QKeyEvent*) {}
void Form2::mousePressEvent(QMouseEvent*) {}
void Form2::mouseMoveEvent(QMouseEvent*) {}
void Form2::changeEvent(QEvent*) {}
void Form2::showEvent(QShowEvent*) {}
Form3::Form3(App& app) : app_(app) {}
Form3::~Form3() = default;
void Form3::showBackdrop() {}
} // namespace lumivue
