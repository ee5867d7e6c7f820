/*
 * Keeps the keyboard and pointer grabs on one chosen window and the program's windows in a fixed
 * stacking order. New windows, a filter on show and hide events and two of the timers all lead to
 * update(), which raises the windows, picks a target and calls tryGrab(); the retry timer goes
 * straight to tryGrab(). They share held_: while it is false, update() asks for the grabs again.
 * The filter and the periodic raise start with the first call of follow().
 */
#include "platform/real_services.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lumivue {

namespace {

constexpr int RetryMilliseconds = 50;
constexpr int KeepRaisedMilliseconds = 1000;

bool isShown(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle();
}

} // namespace

GrabbingSystemModal::GrabbingSystemModal(Grabber grab) : grab_(std::move(grab)) {
    retry_.setInterval(RetryMilliseconds);
    QObject::connect(&retry_, &QTimer::timeout, this, [this] { tryGrab(); });
    keepRaised_.setInterval(KeepRaisedMilliseconds);
    QObject::connect(&keepRaised_, &QTimer::timeout, this, [this] {
        // Without this, update() would skip the grab for an unchanged target that already counts
        // as held.
        held_ = false;
        update();
    });
    // Show and hide events arrive before the window is mapped or unmapped: look afterwards.
    deferredUpdate_.setSingleShot(true);
    deferredUpdate_.setInterval(0);
    QObject::connect(&deferredUpdate_, &QTimer::timeout, this, [this] { update(); });
}

GrabbingSystemModal::~GrabbingSystemModal() {
    if (watching_ && qApp)
        qApp->removeEventFilter(this);
}

bool GrabbingSystemModal::grabOnX11(QWindow& window) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return true;
    // Both grabs are requested before the results are combined, so a refused keyboard grab does
    // not skip the pointer.
    const bool keyboard = window.setKeyboardGrabEnabled(true);
    const bool pointer = window.setMouseGrabEnabled(true);
    return keyboard && pointer;
}

void GrabbingSystemModal::setSysModalWindow(QWidget* window) {
    modal_ = window;
    follow(window);
    if (isShown(window))
        window->activateWindow();
    held_ = false;
    update();
}

void GrabbingSystemModal::addCover(QWidget* window) {
    covers_.emplace_back(window);
    follow(window);
    update();
}

void GrabbingSystemModal::follow(QWidget* window) {
    if (window)
        QObject::connect(window, &QObject::destroyed, &deferredUpdate_, qOverload<>(&QTimer::start),
                         Qt::UniqueConnection);
    keepRaised_.start();
    if (watching_ || !qApp)
        return;
    qApp->installEventFilter(this);
    watching_ = true;
}

bool GrabbingSystemModal::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter sees events of every object in the application, so the widget check must come
    // before the cast.
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        deferredUpdate_.start();
    return false;
}

QWidget* GrabbingSystemModal::chooseTarget() const {
    if (QWidget* dialog = QApplication::activeModalWidget(); isShown(dialog))
        return dialog;
    if (isShown(modal_))
        return modal_;
    // Newest cover first. A destroyed cover stays in the list as a null pointer, which isShown()
    // rejects.
    for (auto cover = covers_.rbegin(); cover != covers_.rend(); ++cover) {
        if (isShown(*cover))
            return *cover;
    }
    return nullptr;
}

void GrabbingSystemModal::raiseWindows() {
    // Other platforms (offscreen) have no stacking order to keep.
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    // Raised from lowest to highest priority, the reverse of chooseTarget(), so the window that
    // gets the grabs ends on top.
    for (const QPointer<QWidget>& cover : covers_) {
        if (isShown(cover))
            cover->raise();
    }
    if (isShown(modal_))
        modal_->raise();
    if (QWidget* dialog = QApplication::activeModalWidget(); isShown(dialog))
        dialog->raise();
}

void GrabbingSystemModal::update() {
    // An open popup (a menu) holds Qt's own grab and must stay above everything until it closes.
    if (QApplication::activePopupWidget())
        return;
    raiseWindows();
    QWidget* target = chooseTarget();
    if (target != target_) {
        target_ = target;
        held_ = false;
        if (target)
            target->activateWindow();
    }
    if (!held_)
        tryGrab();
}

void GrabbingSystemModal::tryGrab() {
    // With no shown target the retries end; a later update() that finds one starts them again.
    if (!isShown(target_)) {
        retry_.stop();
        return;
    }
    held_ = grab_(*target_->windowHandle());
    if (held_)
        retry_.stop();
    else if (!retry_.isActive())
        retry_.start();
}

} // namespace lumivue
