/*
 * Checks the window captions and the setup form's way out: an event filter titles message boxes
 * that lack a caption, and closing the form requests the proper end.
 */
#include "app/run.h"

#include "app/app.h"
#include "fake_app.h"
#include "setup/setup_form.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

TEST(UntitledBoxCaption, NamesOnlyBoxesWithoutTitle) {
    UntitledBoxCaption caption;
    qApp->installEventFilter(&caption);
    QMessageBox untitled(QMessageBox::NoIcon, QString(), "text");
    QMessageBox titled(QMessageBox::NoIcon, "Delay Time Warning", "text");
    // A plain widget without a title shows that the filter leaves other windows alone.
    QWidget window;
    untitled.show();
    titled.show();
    window.show();
    // Removed before the checks, as the filter is a local object on the shared application.
    qApp->removeEventFilter(&caption);
    EXPECT_EQ(untitled.windowTitle(), ModuleName);
    EXPECT_EQ(titled.windowTitle(), "Delay Time Warning");
    EXPECT_EQ(window.windowTitle(), "");
}

TEST(SetupForm, CaptionNamesTheProductAndClosingEndsTheProgram) {
    test::FakeApp f;
    // Set before the form is first requested, because its caption includes the title.
    f.app.state.ProgramTitle = "Lumivue";
    SetupForm& form = f.app.setupForm();
    EXPECT_EQ(form.windowTitle(), "Lumivue Setup Screen");
    form.show();
    form.close();
    EXPECT_TRUE(f.app.endRequested());
    EXPECT_EQ(f.app.state.exitCode, ExitProperEnd);
    EXPECT_TRUE(f.fake.log.calls.isEmpty()); // no shutdown steps
}

} // namespace
} // namespace lumivue
