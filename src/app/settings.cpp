#include "app/settings.h"

#include "app/app.h"
#include "password/stored_password.h"

namespace lumivue {

namespace {

// Buffer sizes of the profile reads: a value keeps at most size - 1 characters.
constexpr int TextBufferSize = 255;
constexpr int PasswordBufferSize = 125;

// The profile function answers an unsigned 16-bit number; the settings hold it as signed, so a
// stored 32768..65535 arrives negative.
int16_t readInteger(Profile& profile, const QString& key, int defaultValue) {
    return int16_t(profile.getPrivateProfileInt(SettingsSection, key, defaultValue, SettingsFile));
}

// The volume bar stores 1..32767; the channel value is twice that. A negative (damaged) value
// gets a moderate volume, and 0 stays silent.
int32_t volumeFromStored(int32_t stored) {
    if (stored >= 1 && stored <= 32767)
        return stored * 2;
    if (stored < 0)
        return 22000;
    return stored;
}

QString withoutTrailingSpaces(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// The directory gets a separator unless it already ends with one before its trailing blanks,
// which then stay as they are.
QString asPictureDirectory(const QString& stored) {
    if (withoutTrailingSpaces(stored).endsWith(QLatin1Char('/')))
        return stored;
    return stored + QLatin1Char('/');
}

// The buffer's characters before its first zero character.
QString beforeFirstZero(const QString& buffer) {
    const qsizetype zero = buffer.indexOf(QChar(0));
    return zero < 0 ? buffer : buffer.left(zero);
}

} // namespace

void ReadSettings(App& app) {
    Profile& profile = app.platform.profile;
    Settings& settings = app.settings();

    // One buffer serves the three text keys.
    QString text(TextBufferSize, QChar(0));
    auto readText = [&](const QString& key) {
        const int copied = profile.getPrivateProfileString(SettingsSection, key, QString(), text,
                                                           TextBufferSize, SettingsFile);
        return text.left(copied);
    };
    settings.BitMapsDir = readText(QStringLiteral("BitMapsDir"));
    settings.SNDDIR = readText(QStringLiteral("SNDDIR"));
    settings.SoundFil = readText(QStringLiteral("SoundFil"));

    settings.BmpSeconds = readInteger(profile, QStringLiteral("BmpSeconds"), 5);
    settings.RandomFlag = readInteger(profile, QStringLiteral("RandomFlag"), 0);
    settings.Quillbox = readInteger(profile, QStringLiteral("Quillbox"), 0);
    settings.SoundFlag = readInteger(profile, QStringLiteral("SoundFlag"), 1);
    settings.SlideSpeed = readInteger(profile, QStringLiteral("SlideSpeed"), 1);
    settings.Volume = volumeFromStored(readInteger(profile, QStringLiteral("VOLUMEFLAGNAME"), 1));
    if (settings.SlideSpeed < 1)
        settings.SlideSpeed = 1;

    QString password(PasswordBufferSize, QChar(0));
    profile.getPrivateProfileString(SettingsSection, QStringLiteral("Password"), QString(),
                                    password, PasswordBufferSize, SettingsFile);
    app.state.StoredPassword = beforeFirstZero(password);
    UnscramblePassword(app);

    settings.BitMapsDir = asPictureDirectory(settings.BitMapsDir);
}

} // namespace lumivue
