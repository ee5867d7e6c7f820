#pragma once
// An App on the fake platform, with CONTROL.INI contents given as INI text.
#include "app/app.h"
#include "app/settings.h"
#include "platform/fake_platform.h"
#include "platform/ini.h"
#include "support/qt_printers.h"

namespace lumivue::test {

struct FakeApp {
    FakePlatform fake;
    App app{fake.platform};

    // Lines of the settings section, e.g. "SlideSpeed= 5".
    void setSettings(const QStringList& lines) {
        fake.profile.files[SettingsFile] =
            ("[" + SettingsSection + "]\n" + lines.join('\n') + '\n').toUtf8();
    }
};

// Until the INI parser is in, the fake profile finds no stored value; tests that read values
// from the file skip themselves meanwhile.
inline bool iniParserMissing() {
    return !ini::findValue("[s]\nk=v\n", "s", "k");
}
#define SKIP_WITHOUT_INI_PARSER()                                                                  \
    if (test::iniParserMissing())                                                                  \
    GTEST_SKIP() << "waits for the INI parser"

} // namespace lumivue::test
