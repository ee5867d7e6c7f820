/*
 * Keeps settings in INI files on disk, with the parsing left to the ini helpers. Each read opens
 * the file afresh, so changes made by other processes are seen at the next call. A write reads the
 * whole old text, changes one value in it and replaces the file in one step.
 */
#include "platform/ini.h"
#include "platform/real_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivue {

QString FileProfile::pathOf(const QString& file) const {
    // A name with a slash is used as a path as it stands; a bare name belongs to the settings
    // directory.
    if (file.contains(u'/'))
        return file;
    return environment_.settingsDirectory() + u'/' + file;
}

std::optional<QString> FileProfile::valueOf(const QString& section, const QString& key,
                                            const QString& file) const {
    QFile in(pathOf(file));
    // A file that cannot be opened reads like a missing key, so callers fall back to their
    // default.
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ini::findValue(in.readAll(), section, key);
}

int FileProfile::getPrivateProfileString(const QString& section, const QString& key,
                                         const QString& defaultValue, QString& buffer, int size,
                                         const QString& file) {
    const std::optional<QString> value = valueOf(section, key, file);
    return ini::copyLimited(value.value_or(ini::withoutTrailingBlanks(defaultValue)), size, buffer);
}

uint16_t FileProfile::getPrivateProfileInt(const QString& section, const QString& key,
                                           int defaultValue, const QString& file) {
    const std::optional<QString> value = valueOf(section, key, file);
    // The default is narrowed to 16 bits, so -1 comes back as 65535.
    return value ? ini::parseInt(*value) : uint16_t(defaultValue);
}

bool FileProfile::writePrivateProfileString(const QString& section, const QString& key,
                                            const QString& value, const QString& file) {
    const QString path = pathOf(file);
    QByteArray old;
    QFile existing(path);
    const bool exists = existing.exists();
    if (exists) {
        // A file that is there but cannot be read is not overwritten with a fresh one.
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        old = existing.readAll();
        existing.close();
    }
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // QSaveFile writes to a temporary file and renames it in commit(), so a failure on the way
    // leaves the old settings whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The settings hold the password's hash: a new file is for its owner only.
    if (!exists)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray contents = ini::withValue(old, section, key, value);
    if (out.write(contents) != contents.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace lumivue
