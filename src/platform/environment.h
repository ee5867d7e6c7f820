#pragma once
// What the process was started with: its command line and the directories it works in.
#include <QString>

namespace lumivue {

class Environment {
public:
    virtual ~Environment() = default;
    // The program's arguments joined by single blanks, as taken before Qt saw them.
    virtual QString commandLine() const = 0;
    // TEMP, else TMPDIR, else /tmp; never ends with "/".
    virtual QString tempDirectory() const = 0;
    // The directory that holds CONTROL.INI: $XDG_CONFIG_HOME/lumivue (default ~/.config/lumivue).
    virtual QString settingsDirectory() const = 0;
};

} // namespace lumivue
