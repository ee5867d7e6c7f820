/*
 * Plays slide shows one after another until an end is requested. A cycle prepares a picture,
 * centres it, plays an entry motion, rests and plays an exit motion. File name, bitmap size, final
 * position and style pass between these steps through App's state, so the order matters:
 * PreparePicture sets the size that CenterPicture lays out, and the motions run towards the
 * position it stores. An exception thrown out of a yield unwinds the endless cycle into RunShows.
 */
#include "slideshow/slide_show.h"

#include "app/app.h"
#include "slideshow/catalogue.h"
#include "slideshow/form2.h"
#include "slideshow/picture_area.h"
#include "slideshow/picture_loading.h"
#include "slideshow/transitions.h"

#include <cmath>

namespace lumivue {

namespace {

constexpr double SecondsPerDay = 24 * 3600.0;

// 1, 2 or 3 with equal chance.
int16_t DrawStyle(App& app) {
    // A draw of 0.7 gives 2.1, floored to 2, so style 3.
    return int16_t(std::floor(3 * app.platform.random.next()) + 1);
}

QString NextPictureOrRetry(App& app) {
    const QString directory = app.settings().BitMapsDir;
    const QString path = NextPicture(app, directory);
    if (!path.isEmpty())
        return path;
    // An empty path restarts the catalogue at index 1; the second answer is returned even if
    // empty.
    app.state.PictureIndex = 1;
    return NextPicture(app, directory);
}

void Rest(App& app) {
    app.platform.trace.mark("rest begin");
    app.state.InPause = 1;
    PauseSeconds(app, app.settings().BmpSeconds);
    app.Yield();
    app.state.InPause = 0;
    app.platform.trace.mark("rest end");
}

void RunDisplayCycle(App& app) {
    State& state = app.state;
    app.platform.trace.mark("cycle begin");
    PreparePicture(app, NextPictureOrRetry(app));
    CenterPicture(app);
    state.SlideDirection = DrawStyle(app);
    EntrySetUp(app, state.SlideDirection);
    app.form2().repaint();
    EntryMotion(app, state.SlideDirection);
    Rest(app);
    // The exit draws its own style, and the value survives into the next cycle's CenterPicture.
    state.SlideDirection = DrawStyle(app);
    ExitMotion(app, state.SlideDirection);
    PictureArea& picture1 = app.form2().Picture1();
    picture1.clearPicture();
    picture1.repaint();
}

} // namespace

int RunShows(App& app) {
    for (;;) {
        try {
            RunSlideShow(app);
        } catch (const NewShowRequested&) {
            continue;
        } catch (const EndRequested&) {
            return app.state.exitCode;
        }
    }
}

void RunSlideShow(App& app) {
    // A show abandoned during Rest leaves this at 1, since the exception skips the reset there.
    app.state.InPause = 0;
    if (!app.state.SlideWindowShown)
        app.form2().showSaverWindow();
    BuildPictureList(app);
    app.platform.random.randomize();
    for (;;)
        RunDisplayCycle(app);
}

void CenterPicture(App& app) {
    State& state = app.state;
    Form2& form = app.form2();
    PictureArea& picture1 = form.Picture1();
    PictureArea& picture2 = form.Picture2();
    picture1.setVisible(false);
    picture2.setVisible(false);
    picture1.setSize(0, 0);
    const int x0 = RoundHalfEven(form.width() / 2.0 - state.BmpWidth / 2.0);
    const int y0 = RoundHalfEven(form.height() / 2.0 - state.BmpHeight / 2.0);
    picture2.setLeft(x0);
    picture1.setLeft(x0);
    // Still the previous cycle's exit style: the new entry style is drawn after this call.
    if (state.SlideDirection == 1 || state.SlideDirection == 2)
        picture2.clearPicture();
    state.FinalTop = int16_t(y0);
    state.FinalLeft = int16_t(x0);
    picture2.setTop(y0);
    picture1.setTop(y0);
    picture2.setSize(state.BmpWidth, state.BmpHeight);
    picture1.setSize(state.BmpWidth, state.BmpHeight);
    state.SlideWindowShown = true;
    picture1.loadPicture(state.CurrentFile);
    app.platform.trace.mark("picture loaded");
}

// Blocks in the event loop until an event or the deadline, so a resting show answers input at
// once and uses no processor time meanwhile.
void PauseSeconds(App& app, double seconds) {
    Clock& clock = app.platform.clock;
    double start = clock.secondsSinceMidnight();
    for (;;) {
        const double now = clock.secondsSinceMidnight();
        // With start 86390 and now 5, start becomes -10 and 15 seconds count as elapsed.
        if (now < start)
            start -= SecondsPerDay; // midnight has passed
        const double remaining = seconds - (now - start);
        if (!(remaining > 0))
            return;
        app.YieldFor(remaining);
    }
}

int RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return int(below);
    if (fraction > 0.5)
        return int(below) + 1;
    // On a tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(below, 2.0) == 0 ? int(below) : int(below) + 1;
}

} // namespace lumivue
