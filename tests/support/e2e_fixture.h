#pragma once
// The base of the end-to-end tests: a private X server and a sandbox per test, quick settings,
// and the waits for a saver run to be up and to end.
#include "support/lumivue_process.h"
#include "support/x_server.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace lumivue::test {

using SettingsKeys = QList<QPair<QString, QString>>;

// Deadlines for conditions that must come; generous, because they only matter on failure and
// a sanitizer build on two cores starts Qt slowly.
inline constexpr int StartTimeoutMs = 20000;
inline constexpr int EndTimeoutMs = 10000;

class SaverTest : public testing::Test {
protected:
    explicit SaverTest(const QStringList& xServerArguments = {});
    void SetUp() override;

    // Writes CONTROL.INI: the picture directory of the sandbox, a rest of one second, fast
    // slides, no sound and no message taking, then `overrides` (replacing keys of the same
    // name, appending the others).
    void writeSettings(const SettingsKeys& overrides = {}) const;

    // Starts lumivue with `arguments` in the sandbox's environment.
    std::unique_ptr<LumivueProcess> launch(const QStringList& arguments) const;

    // The run is up: a full-screen window of the program is mapped, the pointer over it is
    // hidden and the program holds the keyboard and pointer grabs, so input reaches its window.
    testing::AssertionResult saverIsUp(LumivueProcess& saver) const;
    // A window of the program is mapped (any size); its windows are stored in `windows`.
    testing::AssertionResult showsAWindow(LumivueProcess& program,
                                          QList<XWindow>* windows = nullptr) const;
    // The program ends within `timeoutMs` with the exit code of a proper end (0).
    testing::AssertionResult endsProperly(LumivueProcess& saver,
                                          int timeoutMs = EndTimeoutMs) const;

    XServer x;
    LumivueSandbox sandbox;
};

} // namespace lumivue::test
