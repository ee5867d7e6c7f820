/*
 * Moves, reveals and wipes the current picture with two picture areas: Picture1 holds the source,
 * Picture2 is what the viewer sees moving. EntrySetUp must run before EntryMotion with the same
 * style, because it loads the areas and puts Picture2 at its start. The motions then step Picture2
 * towards FinalTop or FinalLeft, or off the window, and yield one frame per step. A yield may
 * throw to end the show, so a motion can stop at any step and leave Picture2 where it was.
 */
#include "slideshow/transitions.h"

#include "app/app.h"
#include "password/form1.h"
#include "slideshow/form2.h"
#include "slideshow/picture_area.h"
#include "slideshow/slide_show.h"

namespace lumivue {

namespace {

PictureArea& Picture1(App& app) {
    return app.form2().Picture1();
}

PictureArea& Picture2(App& app) {
    return app.form2().Picture2();
}

int SlideSpeed(App& app) {
    // Looked up again at each step. It must be at least 1, or the sliding loops would never
    // finish.
    return app.settings().SlideSpeed;
}

void RiseFromBottom(App& app) {
    PictureArea& picture2 = Picture2(app);
    const int finalTop = app.state.FinalTop;
    // Starts with a single row showing at the bottom edge of the window.
    picture2.setTop(app.form2().height() - 1);
    while (picture2.top() > 0) {
        picture2.setTop(picture2.top() - SlideSpeed(app));
        app.YieldFrame();
        // Catches the step that reaches or passes the goal. With finalTop 100 and speed 7, a step
        // from 104 to 97 is below 101, so the top snaps back to 100.
        if (picture2.top() < finalTop + 1) {
            picture2.setTop(finalTop);
            break;
        }
    }
    // Also settles the position when the loop ended because the top reached 0 or less.
    picture2.setTop(finalTop);
    app.YieldFrame();
}

void SlideInFromLeft(App& app) {
    PictureArea& picture2 = Picture2(app);
    const int finalLeft = app.state.FinalLeft;
    while (picture2.left() < finalLeft) {
        picture2.setLeft(picture2.left() + SlideSpeed(app));
        picture2.repaint();
        app.YieldFrame();
        // With finalLeft 50 and speed 4, a step from 48 to 52 snaps back to 50. A landing on
        // exactly 51 passes this test, ends the loop by its condition and is corrected after it.
        if (picture2.left() == finalLeft || picture2.left() > finalLeft + 1) {
            picture2.setLeft(finalLeft);
            break;
        }
    }
    picture2.setLeft(finalLeft);
}

void SlideOutRight(App& app) {
    PictureArea& picture2 = Picture2(app);
    // Runs one picture width beyond the right edge: a 200 wide picture in a 1000 wide window stops
    // at 1200 or just past it.
    while (picture2.left() < app.form2().width() + picture2.width()) {
        picture2.setLeft(picture2.left() + SlideSpeed(app));
        picture2.repaint();
        app.YieldFrame();
    }
}

void DropOutBottom(App& app) {
    PictureArea& picture2 = Picture2(app);
    while (picture2.top() < app.form2().height() + picture2.height()) {
        picture2.setTop(picture2.top() + SlideSpeed(app));
        picture2.repaint();
        app.YieldFrame();
    }
}

// Places Picture2 over Picture1's size at the centre of Form1, which has the saver window's
// full-screen geometry.
void PlaceOverCentre(App& app) {
    PictureArea& picture1 = Picture1(app);
    PictureArea& picture2 = Picture2(app);
    Form1& form1 = app.form1();
    // A 301 wide picture on a 1024 wide form gives 361.5, which rounds to the even 362.
    const int cx = RoundHalfEven(form1.width() / 2.0 - picture1.width() / 2.0);
    const int cy = RoundHalfEven(form1.height() / 2.0 - picture1.height() / 2.0);
    picture2.setSize(picture1.width(), picture1.height());
    picture2.setLeft(cx);
    picture2.setTop(cy);
}

} // namespace

void EntrySetUp(App& app, int style) {
    PictureArea& picture1 = Picture1(app);
    PictureArea& picture2 = Picture2(app);
    const QString& file = app.state.CurrentFile;
    switch (style) {
    case 1:
        // Parked just above the window before it is made visible, so loading is not seen;
        // RiseFromBottom sets its own start at the bottom.
        picture2.setTop(-picture2.height());
        picture2.clearPicture();
        picture2.setVisible(true);
        picture1.setVisible(false);
        picture2.loadPicture(file);
        picture1.loadPicture(file);
        return;
    case 2:
        // This is the real starting point of the slide: SlideInFromLeft does not set one itself.
        picture2.setLeft(-picture2.width());
        picture1.setVisible(false);
        picture2.setVisible(true);
        picture1.loadPicture(file);
        picture2.loadPicture(file);
        return;
    case 3:
        // A reveal while Picture2 is hidden shows nothing but lasts as long as a visible one.
        picture1.setVisible(false);
        app.platform.trace.mark("entry 3 hidden reveal begin");
        RevealDown(app);
        app.platform.trace.mark("entry 3 hidden reveal end");
        return;
    }
}

// Each motion is marked in the trace under its own name, for the benchmark.
void EntryMotion(App& app, int style) {
    Trace& trace = app.platform.trace;
    switch (style) {
    case 1:
        trace.mark("entry 1 rise begin");
        RiseFromBottom(app);
        trace.mark("entry 1 rise end");
        return;
    case 2:
        trace.mark("entry 2 slide begin");
        SlideInFromLeft(app);
        trace.mark("entry 2 slide end");
        return;
    case 3:
        trace.mark("entry 3 reveal begin");
        // EntrySetUp left Picture2 as CenterPicture had hidden it, so it must be shown before the
        // second reveal.
        Picture2(app).setVisible(true);
        RevealDown(app);
        trace.mark("entry 3 reveal end");
        return;
    }
}

void ExitMotion(App& app, int style) {
    Trace& trace = app.platform.trace;
    switch (style) {
    case 1:
        trace.mark("exit 1 slide begin");
        SlideOutRight(app);
        trace.mark("exit 1 slide end");
        return;
    case 2:
        trace.mark("exit 2 drop begin");
        DropOutBottom(app);
        trace.mark("exit 2 drop end");
        return;
    case 3:
        trace.mark("exit 3 wipe begin");
        WipeToBlack(app);
        trace.mark("exit 3 wipe end");
        return;
    }
}

// Each step asks for the whole band from the top; Picture2 redraws only the rows the previous
// step had not reached, so a step costs the same at the bottom as at the top.
void RevealDown(App& app) {
    PictureArea& picture1 = Picture1(app);
    PictureArea& picture2 = Picture2(app);
    const int bw = picture1.width();
    const int bh = picture1.height();
    picture1.repaint();
    // Emptied first, or the previous picture would show below the growing band.
    picture2.clearPicture();
    PlaceOverCentre(app);
    // The first band has no rows but still takes a frame. For 10 rows the heights are 0, 3, 6 and
    // 9.
    for (int h = 0; h <= bh; h += RevealRowsPerStep) {
        picture2.bitBlt(0, 0, bw, h, picture1, 0, 0, RasterOp::SrcCopy);
        app.YieldFrame();
    }
    // Supplies the rows the steps left out, such as the tenth of 10.
    picture2.setPictureFrom(picture1);
    picture2.repaint();
}

void WipeToBlack(App& app) {
    PictureArea& picture1 = Picture1(app);
    PictureArea& picture2 = Picture2(app);
    const int bw = picture1.width();
    const int bh = picture1.height();
    picture1.repaint();
    PlaceOverCentre(app);
    // Only even widths occur, so a 5 wide picture is blackened to column 4 and the clearing below
    // finishes it.
    for (int w = 0; w <= bw; w += WipeColumnsPerStep) {
        // Blackness paints without reading the source; Picture1 only fills the parameter.
        picture2.bitBlt(0, 0, w, bh, picture1, 0, 0, RasterOp::Blackness);
        app.YieldFrame();
    }
    picture2.clearPicture();
    picture2.repaint();
}

} // namespace lumivue
