#pragma once
// The program's global module: the platform services, the process-wide state and the windows,
// plus the yields through which long loops let input in.
#include "app/state.h"
#include "platform/platform.h"

#include <memory>

namespace lumivue {

class Form1;
class Form2;
class Form3;
class SetupForm;

// Exit codes of the process: 0 only for a proper end of a run.
inline constexpr int ExitProperEnd = 0;
inline constexpr int ExitAlreadyRunning = 3;

// The module name, also the caption of message boxes that name no title of their own.
inline const QString ModuleName = QStringLiteral("LUMIVUE");

// Thrown by the show's yields, after event processing has returned, to leave the interrupted
// cycle. Only our own frames lie between a yield and RunShows, which catches them.
struct NewShowRequested {};
struct EndRequested {};

class App {
public:
    explicit App(Platform& platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform& platform;
    State state;
    Settings& settings() { return state.settings; }

    // Windows are loaded on first use, like forms that are referenced, and unloaded on close.
    Form1& form1();
    Form2& form2();
    Form3& form3();
    SetupForm& setupForm();
    bool isForm1Loaded() const { return form1_ != nullptr; }
    bool isForm2Loaded() const { return form2_ != nullptr; }
    bool isForm3Loaded() const { return form3_ != nullptr; }
    bool isSetupFormLoaded() const { return setupForm_ != nullptr; }
    void unloadForm1();
    void unloadForm2();

    // Yield: runs the pending events, then leaves the current cycle when a handler asked for a
    // new show or the end. Inside an event handler (a nested yield) it only runs the events.
    void Yield();
    // One displayed frame: runs events until the next refresh, then acts on requests as Yield.
    void YieldFrame();
    // Runs events for at most `seconds` or until the first event, then acts on requests.
    void YieldFor(double seconds);

    // Called by handlers: the show leaves its cycle at its next yield and starts anew.
    void requestNewShow();
    // Called by handlers after the shutdown steps: closes every modal loop and ends the program
    // with `exitCode` at the next yield (or at once when no show is running).
    void requestEnd(int exitCode = ExitProperEnd);
    bool endRequested() const { return state.request == Request::End; }

private:
    template <typename Wait> void yieldWith(Wait wait);
    void actOnRequest();

    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<SetupForm> setupForm_;
    int eventDepth_ = 0;
};

} // namespace lumivue
