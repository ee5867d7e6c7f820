#include "slideshow/picture_loading.h"

#include "app/app.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace lumivue {

namespace {

constexpr qint64 BmpHeaderLength = 26;
constexpr int WidthOffset = 18;
constexpr int HeightOffset = 22;

// Low byte + 256 × high byte in 16-bit signed arithmetic: a high byte of 128 or more overflows,
// which is an error rather than a negative size.
std::optional<int16_t> LittleEndianInt16(const QByteArray& bytes, int offset) {
    const auto low = uint8_t(bytes.at(offset));
    const auto high = uint8_t(bytes.at(offset + 1));
    if (high >= 128)
        return std::nullopt;
    return int16_t(low + 256 * high);
}

int PrepareGif(App& app, const QString& path) {
    State& state = app.state;
    // The library's results are not examined: a GIF it cannot decode leaves the sizes alone and
    // writes no bitmap, so the cycle shows an empty picture.
    app.platform.gif.manyGifLoad(path, state.BmpWidth, state.BmpHeight);
    const QString temporary = state.settings.BitMapsDir + TemporaryBitmapName;
    // QFile::remove unlinks a symbolic link itself, never the file it points to.
    if (FileExists(temporary) && !QFile::remove(temporary))
        return 0;
    app.platform.gif.manyDibWrite(temporary);
    state.CurrentFile = temporary;
    return 1;
}

} // namespace

int PreparePicture(App& app, const QString& path) {
    if (path.toUpper().contains(QStringLiteral(".GIF")))
        return PrepareGif(app, path);
    if (!ReadBmpSize(app, path))
        return 0;
    app.state.CurrentFile = path;
    return 1;
}

int ReadBmpSize(App& app, const QString& path) {
    // Only regular files are opened: a pipe with a picture's name would block the show.
    if (!QFileInfo(path).isFile())
        return 0;
    QFile file(path); // closed by its destructor on every way out
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(BmpHeaderLength);
    if (header.size() < BmpHeaderLength)
        return 0;

    State& state = app.state;
    // The width is stored before the height is looked at, so a bad height leaves the new width.
    const std::optional<int16_t> width = LittleEndianInt16(header, WidthOffset);
    if (!width)
        return 0;
    state.BmpWidth = std::min(*width, state.ScreenWidth);
    const std::optional<int16_t> height = LittleEndianInt16(header, HeightOffset);
    if (!height)
        return 0;
    state.BmpHeight = std::min(*height, state.ScreenHeight);
    return 1;
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace lumivue
