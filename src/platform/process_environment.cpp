#include "platform/real_services.h"

#include <QDir>

namespace lumivue {

namespace {

QString withoutTrailingSlashes(QString path) {
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString ProcessEnvironment::tempDirectory() const {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return withoutTrailingSlashes(value);
    }
    return QStringLiteral("/tmp");
}

QString ProcessEnvironment::settingsDirectory() const {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base directory rules say.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!base.startsWith(u'/'))
        base = QDir::homePath() + QStringLiteral("/.config");
    return withoutTrailingSlashes(QDir::cleanPath(base)) + QStringLiteral("/lumivue");
}

} // namespace lumivue
