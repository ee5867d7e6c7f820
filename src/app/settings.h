#pragma once
// The settings store: section "Screen Saver.Lumivue" of CONTROL.INI.
#include <QString>

namespace lumivue {

class App;

inline const QString SettingsFile = QStringLiteral("CONTROL.INI");
inline const QString SettingsSection = QStringLiteral("Screen Saver.Lumivue");

// Reads every key once, in the fixed key order, into app.state.settings and StoredPassword, then
// applies the volume, speed and picture-directory rules. Missing values take their defaults.
void ReadSettings(App& app);

} // namespace lumivue
