/*
 * Checks the two windows of the show: Form2, which paints the picture areas and stops the saver on
 * input, and Form3, the black backdrop that ignores input. ShowFixture supplies an app on a fake
 * platform, test pictures and a count of stops. Painting is checked by grabbing the window into an
 * image and comparing pixels. Input is sent as Qt events, and its effect is read from the stop
 * count and app.state.request.
 */
#include "slideshow/form2.h"

#include "show_fixture.h"
#include "slideshow/form3.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::allBlack;
using test::ShowFixture;

TEST(Form2, IsABorderlessBlackWindowOverForm1sGeometry) {
    ShowFixture f({320, 200});
    // Form1 is moved before the test first asks for Form2, which has to appear at the same place
    // and size.
    f.app.form1().move(5, 7);
    Form2& form = f.form();
    EXPECT_EQ(form.windowTitle(), "Form2");
    EXPECT_EQ(form.geometry(), QRect(5, 7, 320, 200));
    // Masking lets Qt add flags of its own while still requiring the whole set of saver flags.
    EXPECT_EQ(form.windowFlags() & SaverWindowFlags, SaverWindowFlags);
    EXPECT_TRUE(form.hasMouseTracking());
    EXPECT_EQ(form.Picture1().objectName(), "Picture1");
    EXPECT_EQ(form.Picture2().objectName(), "Picture2");
    const QImage shown = form.grab().toImage();
    EXPECT_TRUE(allBlack(shown, shown.rect()));
}

TEST(Form2, ShowingMakesItTheSystemModalWindow) {
    ShowFixture f;
    f.form().showSaverWindow();
    EXPECT_TRUE(f.form().isVisible());
    EXPECT_EQ(f.fake.systemModal.modalWindow, &f.form());
}

TEST(Form2, PaintsTheVisiblePicture2UnscaledAndClippedToItsArea) {
    ShowFixture f({100, 80});
    const QString path = f.writePicture("p.bmp", 40, 30);
    PictureArea& picture2 = f.picture2();
    picture2.setLeft(10);
    picture2.setTop(20);
    picture2.setSize(25, 50); // narrower than the picture, taller than it
    picture2.loadPicture(path);
    f.picture1().loadPicture(path); // hidden: never drawn
    // Image comparison works on pixels of one format, so the grab is converted before it is
    // compared with the pattern.
    const QImage shown = f.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(100, 80));
    // The visible part is 25 by 30: the area limits the width to 25 of 40, and the picture ends
    // after 30 of the area's 50 rows.
    EXPECT_EQ(shown.copy(10, 20, 25, 30), test::patternPicture(40, 30).copy(0, 0, 25, 30));
    QImage outside = shown;
    // Blackens the spot where the picture belongs. If the whole image is then black, nothing was
    // drawn outside that spot. The temporary painter ends with the statement and releases the
    // image.
    QPainter(&outside).fillRect(10, 20, 25, 30, Qt::black);
    EXPECT_TRUE(allBlack(outside, outside.rect()));

    picture2.setVisible(false);
    const QImage hidden = f.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(allBlack(hidden, hidden.rect()));
}

// Picture2 lies above Picture1, and its area is black where it has no picture.
TEST(Form2, Picture2HidesPicture1BeneathIt) {
    ShowFixture f({100, 80});
    const QString path = f.writePicture("p.bmp", 60, 60);
    f.picture1().setSize(60, 60);
    f.picture1().loadPicture(path);
    f.picture1().setVisible(true);
    PictureArea& picture2 = f.picture2();
    picture2.setLeft(10);
    picture2.setTop(10);
    picture2.setSize(30, 30);
    const QImage shown = f.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(allBlack(shown, QRect(10, 10, 30, 30)));
    // Picture2 covers columns 10 to 39, so the 20 columns from 40 on must still show Picture1.
    EXPECT_EQ(shown.copy(40, 0, 20, 60), test::patternPicture(60, 60).copy(40, 0, 20, 60));
}

struct KeyCase {
    int quillbox;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int stops; // StopSaver runs, directly or through InterruptShow
};

class Form2Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Form2Keys, FollowTheKeyDownRule) {
    const KeyCase& c = GetParam();
    ShowFixture f;
    f.app.settings().Quillbox = int16_t(c.quillbox);
    // With a modifier, keyClick also sends a press of the modifier key itself. Alt+F12 therefore
    // reaches the form as two key presses.
    QTest::keyClick(&f.form(), c.key, c.modifiers);
    EXPECT_EQ(f.stops(), c.stops);
    // A stop must leave the request at End, and an ignored key must leave it at None.
    EXPECT_EQ(f.app.state.request, c.stops ? Request::End : Request::None);
}

// Until the message prompt exists, InterruptShow stops the saver also when Quillbox is on.
const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;
const Qt::KeyboardModifiers AltShiftCtrl =
    Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier;
// In the Quillbox 1 rows the presses of Alt, Shift and Ctrl themselves are ignored, since they
// type nothing. So Alt+F12 stops once there, and twice with Quillbox 2, where the Alt press counts
// as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, Form2Keys,
    testing::Values(
        // Quillbox 0 and 2: every key interrupts, once, also keys that type nothing.
        KeyCase{0, Qt::Key_A, None, 1}, KeyCase{0, Qt::Key_Shift, None, 1},
        KeyCase{0, Qt::Key_F1, None, 1}, KeyCase{0, Qt::Key_Tab, None, 1},
        KeyCase{2, Qt::Key_A, None, 1},
        // Alt+F12 is not recognised: the Alt key and then F12 interrupt each.
        KeyCase{2, Qt::Key_F12, Alt, 2},
        // Quillbox 1: Alt+F12 whatever else is held, and keys that type a character.
        KeyCase{1, Qt::Key_F12, Alt, 1}, KeyCase{1, Qt::Key_F12, AltShiftCtrl, 1},
        KeyCase{1, Qt::Key_A, None, 1}, KeyCase{1, Qt::Key_Space, None, 1},
        KeyCase{1, Qt::Key_F12, None, 0}, KeyCase{1, Qt::Key_F1, None, 0},
        KeyCase{1, Qt::Key_Shift, None, 0}, KeyCase{1, Qt::Key_Alt, None, 0},
        KeyCase{1, Qt::Key_Left, None, 0}));

TEST(Form2, EveryMouseButtonInterrupts) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (QPoint at : {QPoint(5, 5), QPoint(320, 240)}) { // background, then over Picture2
            // A new fixture for each press keeps the stops from adding up across buttons and
            // positions.
            ShowFixture f;
            f.prepare(f.writePicture("p.bmp", 100, 100), 100, 100);
            f.picture2().setVisible(true);
            // The press alone must stop the saver, so no release is sent.
            QTest::mousePress(&f.form(), button, Qt::NoModifier, at);
            EXPECT_EQ(f.stops(), 1) << button << " at " << at.x();
        }
    }
}

// One path of the mouse. The reports are sent in order to a fresh form, and stops is the total
// after the last one.
struct MotionCase {
    const char* name;
    int quillbox;
    std::vector<QPoint> reports;
    int stops;
};

// Motion reports in Form2's pixels; 96 dpi makes the threshold 30 pixels.
TEST(Form2, OnlyAJumpBetweenTwoMotionReportsStops) {
    // A step is compared with the report just before it, per axis and regardless of sign: 30 is
    // allowed and 31 is a jump. Slow steps of 25 and 20 pixels never add up. A previous position
    // with a 0 in either coordinate counts as not set, so {0, 300} to {200, 300} is no jump. A
    // jump clears the position, so of two steps of 100 only the first stops.
    const MotionCase cases[] = {
        {"30 pixels is no jump", 0, {{100, 100}, {130, 100}, {130, 70}}, 0},
        {"31 across", 0, {{100, 100}, {131, 100}}, 1},
        {"31 down", 0, {{100, 100}, {100, 131}}, 1},
        {"slow movement goes far", 0, {{100, 100}, {125, 120}, {150, 140}, {175, 160}}, 0},
        {"the first report only sets", 0, {{400, 300}}, 0},
        {"on column 0 every report sets anew", 0, {{0, 100}, {0, 300}, {200, 300}}, 0},
        {"on row 0 likewise", 0, {{100, 0}, {300, 0}, {300, 200}}, 0},
        {"after a jump the next report sets anew", 0, {{100, 100}, {200, 100}, {300, 100}}, 1},
        {"over Picture2 alike", 0, {{300, 220}, {340, 220}}, 1},
        {"Quillbox on", 1, {{100, 100}, {100, 200}}, 1},
        {"Quillbox 2", 2, {{100, 100}, {100, 200}}, 1},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFixture f;
        // The pixel numbers in the table hold at 96 dpi alone, so another resolution must end the
        // test here.
        ASSERT_EQ(f.form().logicalDpiX(), 96);
        ASSERT_EQ(f.form().logicalDpiY(), 96);
        f.app.settings().Quillbox = int16_t(c.quillbox);
        f.prepare(f.writePicture("p.bmp", 100, 100), 100, 100);
        f.picture2().setVisible(true);
        for (QPoint at : c.reports) {
            // The event is built by hand and sent directly, so that the form gets exactly these
            // positions and no extra motion from a real cursor.
            QMouseEvent move(QEvent::MouseMove, at, f.form().mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&f.form(), &move);
        }
        EXPECT_EQ(f.stops(), c.stops);
    }
}

TEST(Form3, CoversThePrimaryScreenInBlackAndHoldsTheInput) {
    ShowFixture f;
    Form3& backdrop = f.app.form3();
    backdrop.showBackdrop();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(backdrop.isVisible());
    EXPECT_EQ(backdrop.geometry(), screen);
    EXPECT_EQ(backdrop.size(), screen.size()); // the inner size is the screen's
    EXPECT_EQ(backdrop.windowFlags() & SaverWindowFlags, SaverWindowFlags);
    // The backdrop has no child widgets that could paint over the black or take input in its
    // place.
    EXPECT_EQ(backdrop.findChildren<QWidget*>().size(), 0);
    // One cover per screen, the backdrop first.
    ASSERT_EQ(f.fake.systemModal.covers.size(), QGuiApplication::screens().size());
    EXPECT_EQ(f.fake.systemModal.covers.front(), &backdrop);
    const QImage shown = backdrop.grab().toImage();
    EXPECT_TRUE(allBlack(shown, shown.rect()));
}

TEST(Form3, InputChangesNothing) {
    ShowFixture f;
    Form3& backdrop = f.app.form3();
    backdrop.showBackdrop();
    // Taken after showBackdrop, which makes platform calls itself. From here on the log must not
    // grow.
    const QStringList before = f.fake.log.calls;
    QTest::keyClick(&backdrop, Qt::Key_A);
    QTest::keyClick(&backdrop, Qt::Key_F12, Qt::AltModifier);
    // These are the inputs that stop the show on Form2: a typed key, Alt+F12, a click and a
    // motion.
    QTest::mouseClick(&backdrop, Qt::LeftButton);
    QTest::mouseMove(&backdrop, QPoint(300, 300));
    EXPECT_EQ(f.fake.log.calls, before);
    EXPECT_EQ(f.app.state.request, Request::None);
}

} // namespace
} // namespace lumivue
