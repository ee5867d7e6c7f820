/*
 * Creates a uniquely named directory under the system's temporary directory and resolves paths
 * inside it; write() goes through file(), so the parent directories are created before the file is
 * opened.
 */
#include "support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lumivue::test {

Sandbox::Sandbox() : dir_(QDir::tempPath() + "/lumivue-test-XXXXXX") {}

QString Sandbox::file(const QString& relative) const {
    const QString full = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    return full;
}

QString Sandbox::write(const QString& relative, const QByteArray& bytes) const {
    const QString full = file(relative);
    QFile out(full);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return full;
}

} // namespace lumivue::test
