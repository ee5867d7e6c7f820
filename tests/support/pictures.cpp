#include "support/pictures.h"

#include "support/tools.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <gif_lib.h>
#include <vector>

namespace lumivue::test {

QImage patternImage(int width, int height, int variant) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = (x * 5 + y * 11 + variant * 17) % 200;
            image.setPixel(x, y, qRgb(i * 37 % 256, i * 91 % 256, i * 13 % 256));
        }
    }
    return image;
}

bool encodeGifWithConvert(const QList<QImage>& frames, const QString& gifPath,
                          const QStringList& options) {
    QStringList arguments = options;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QString png = QStringLiteral("%1.frame%2.png").arg(gifPath).arg(i);
        if (!frames[i].save(png, "PNG"))
            return false;
        arguments << png;
    }
    arguments << gifPath;
    return runTool(QStringLiteral("convert"), arguments).succeeded() && QFileInfo::exists(gifPath);
}

bool rewriteGifWithGifsicle(const QString& input, const QStringList& options,
                            const QString& gifPath) {
    const QStringList arguments = options + QStringList{input, QStringLiteral("-o"), gifPath};
    return runTool(QStringLiteral("gifsicle"), arguments).succeeded();
}

namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

ColourMap makeMap(const std::vector<QRgb>& colours) {
    int size = 2;
    while (size < int(colours.size()))
        size *= 2;
    std::vector<GifColorType> entries(size_t(size), GifColorType{0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i)
        entries[i] = {GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])),
                      GifByteType(qBlue(colours[i]))};
    return ColourMap(GifMakeMapObject(size, entries.data()));
}

} // namespace

bool encodeGifWithLocalColourTable(const QImage& frame, QSize screen, QPoint offset,
                                   const QString& gifPath) {
    std::vector<QRgb> local;
    QHash<QRgb, int> indexOf;
    std::vector<GifPixelType> pixels;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb colour = frame.pixel(x, y) | 0xFF000000u;
            if (!indexOf.contains(colour)) {
                indexOf.insert(colour, int(local.size()));
                local.push_back(colour);
            }
            pixels.push_back(GifPixelType(indexOf.value(colour)));
        }
    }
    if (local.size() > 256)
        return false;
    std::vector<QRgb> global;
    for (int i = 0; i < 256; ++i)
        global.push_back(qRgb(255 - i, i, 128));
    const ColourMap globalMap = makeMap(global);
    const ColourMap localMap = makeMap(local);

    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(gifPath).constData(), false, &error);
    if (!gif)
        return false;
    bool ok =
        EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, 3, globalMap.get()) == GIF_OK &&
        EGifPutImageDesc(gif, offset.x(), offset.y(), frame.width(), frame.height(), false,
                         localMap.get()) == GIF_OK;
    for (int y = 0; ok && y < frame.height(); ++y)
        ok = EGifPutLine(gif, pixels.data() + size_t(y) * size_t(frame.width()), frame.width()) ==
             GIF_OK;
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

QImage decodeFirstImage(const QString& path, const QByteArray& format) {
    QImageReader reader(path, format);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QString imageDifference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y) & 0xFFFFFF;
            const QRgb got = actual.pixel(x, y) & 0xFFFFFF;
            if (want != got)
                return QStringLiteral("pixel (%1,%2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 6, 16, QChar(u'0'))
                    .arg(want, 6, 16, QChar(u'0'));
        }
    }
    return {};
}

} // namespace lumivue::test
