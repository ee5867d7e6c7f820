/*
 * Creates windows on first request and carries requests from event handlers to the running show. A
 * handler records its request in state and interrupts the pump; once the outermost yield has
 * finished processing events, that yield turns the request into an exception. The nesting depth
 * tells outermost from nested yields.
 */
#include "app/app.h"

#include "password/form1.h"
#include "setup/setup_form.h"
#include "slideshow/form2.h"
#include "slideshow/form3.h"

#include <QApplication>
#include <QWidget>

namespace lumivue {

namespace {

// Deletes a window once the event that may be running inside it has returned.
template <typename Form> void unload(std::unique_ptr<Form>& form) {
    if (!form)
        return;
    // Releasing first empties the owner, so a later accessor call builds a fresh window while the
    // old one still awaits deletion.
    Form* window = form.release();
    window->hide();
    window->deleteLater();
}

} // namespace

App::App(Platform& platform) : platform(platform) {}

App::~App() = default;

Form1& App::form1() {
    if (!form1_)
        form1_ = std::make_unique<Form1>(*this);
    return *form1_;
}

Form2& App::form2() {
    if (!form2_)
        form2_ = std::make_unique<Form2>(*this);
    return *form2_;
}

Form3& App::form3() {
    if (!form3_)
        form3_ = std::make_unique<Form3>(*this);
    return *form3_;
}

SetupForm& App::setupForm() {
    if (!setupForm_)
        setupForm_ = std::make_unique<SetupForm>(*this);
    return *setupForm_;
}

void App::unloadForm1() {
    unload(form1_);
}

void App::unloadForm2() {
    unload(form2_);
}

template <typename Wait> void App::yieldWith(Wait wait) {
    ++eventDepth_;
    wait();
    --eventDepth_;
    // A yield made inside a handler raises the depth to 2 and gets here with 1, so the request
    // waits for the outer yield; throwing at 1 would unwind through Qt's event dispatch.
    if (eventDepth_ == 0)
        actOnRequest();
}

void App::Yield() {
    yieldWith([this] { platform.pump.processEvents(); });
}

void App::YieldFrame() {
    yieldWith([this] {
        platform.pump.processEvents();
        if (state.request == Request::None) {
            platform.pump.waitForNextFrame();
            platform.trace.mark("frame");
        }
    });
}

void App::YieldFor(double seconds) {
    yieldWith([this, seconds] {
        platform.pump.processEvents();
        if (state.request == Request::None)
            platform.pump.waitForEvents(seconds);
    });
}

void App::actOnRequest() {
    switch (state.request) {
    case Request::None:
        return;
    case Request::NewShow:
        // Cleared before the throw so that the next show starts without it; End stays set, so a
        // later outermost yield throws again.
        state.request = Request::None;
        throw NewShowRequested{};
    case Request::End:
        throw EndRequested{};
    }
}

void App::requestNewShow() {
    if (state.request == Request::End)
        return;
    state.request = Request::NewShow;
    platform.pump.interrupt();
}

void App::requestEnd(int exitCode) {
    state.request = Request::End;
    state.exitCode = exitCode;
    platform.pump.interrupt();
    // Finish every open modal loop so that the handler that asked returns to the show's yield.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        // A window that refuses to close stays the active modal one; without this check the loop
        // would spin on it.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // Outside a show (setup mode) the Qt event loop is what keeps the program alive.
    QCoreApplication::exit(exitCode);
}

} // namespace lumivue
