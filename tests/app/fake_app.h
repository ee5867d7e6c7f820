#pragma once
// An App on the fake platform, with CONTROL.INI contents given as INI text.
#include "app/app.h"
#include "app/settings.h"
#include "platform/fake_platform.h"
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

} // namespace lumivue::test
