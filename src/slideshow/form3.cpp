/*
 * Blacks out the screens and registers each black window as a cover with the system modal service.
 * The form itself takes the primary screen and is sized at construction; showBackdrop then shows
 * it and gives each other screen a window of its own, owned by the form.
 */
#include "slideshow/form3.h"

#include "app/app.h"
#include "slideshow/form2.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumivue {

namespace {

// A borderless black window without controls or handlers that follows `screen`'s geometry.
void makeBlackCover(QWidget& window, QScreen* screen) {
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    window.setGeometry(screen->geometry());
    // With the window as context object the connection ends with it, so the captured reference
    // cannot dangle.
    QObject::connect(screen, &QScreen::geometryChanged, &window,
                     [&window](const QRect& geometry) { window.setGeometry(geometry); });
}

} // namespace

Form3::Form3(App& app) : QWidget(nullptr, SaverWindowFlags), app_(app) {
    setObjectName(QStringLiteral("Form3"));
    Form_Load();
}

Form3::~Form3() = default;

void Form3::Form_Load() {
    makeBlackCover(*this, QGuiApplication::primaryScreen());
    Form_Activate();
}

void Form3::Form_Activate() {}

void Form3::showBackdrop() {
    show();
    // A repeated call only shows the form again; going on would stack second covers and connect
    // screenAdded twice.
    if (covering_)
        return;
    covering_ = true;
    app_.platform.systemModal.addCover(this);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            coverScreen(screen);
    }
    // A monitor plugged in during the run is covered too.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &Form3::coverScreen);
}

void Form3::coverScreen(QScreen* screen) {
    auto cover = std::make_unique<QWidget>(nullptr, SaverWindowFlags);
    cover->setObjectName(QStringLiteral("Form3Cover"));
    makeBlackCover(*cover, screen);
    cover->show();
    app_.platform.systemModal.addCover(cover.get());
    // The form keeps ownership; addCover received only a plain pointer.
    otherScreens_.push_back(std::move(cover));
}

} // namespace lumivue
