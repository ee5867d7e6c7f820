/*
 * Sets up a frameless black window that stays on top and bypasses the window manager, and fits it
 * to the primary screen during construction without showing it. The file list has the window as
 * parent, so Qt deletes the two together.
 */
#include "password/form1.h"

#include "app/app.h"
#include "slideshow/file_list.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace lumivue {

Form1::Form1(App& app)
    : QWidget(nullptr,
              Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      app_(app), file1_(new FileList(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    file1_->setObjectName(QStringLiteral("File1"));
    Form_Load();
}

Form1::~Form1() = default;

// Covers the primary screen; Form2 copies this geometry when it loads.
void Form1::Form_Load() {
    setWindowState(Qt::WindowNoState);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    resize(area.width(), area.height());
    // Centres whatever size the resize gave: 1900 wide on a 1920 screen shifts by 10, a full-width
    // window by 0.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

} // namespace lumivue
