/*
 * Checks the state in which App hands out its Form1, before anything shows it: geometry, window
 * flags, title and colour, and the file list it holds under a fixed object name.
 */
#include "password/form1.h"

#include "app/app.h"
#include "platform/fake_platform.h"
#include "slideshow/file_list.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

TEST(Form1, LoadsHiddenAndBlackOverTheWholeScreen) {
    FakePlatform fake;
    App app(fake.platform);
    Form1& form = app.form1();

    EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    EXPECT_EQ(form.windowTitle(), "Form1");
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::X11BypassWindowManagerHint));

    // grab renders the widget into a pixmap without showing it, so the colour can be read while
    // the form stays hidden.
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::black));
}

TEST(Form1, HoldsTheFileListFile1) {
    FakePlatform fake;
    App app(fake.platform);
    Form1& form = app.form1();
    // Compares addresses: the child found by name must be the very object that File1() returns.
    EXPECT_EQ(form.findChild<FileList*>("File1"), &form.File1());
    EXPECT_EQ(form.objectName(), "Form1");
}

} // namespace
} // namespace lumivue
