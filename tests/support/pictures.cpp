/*
 * Makes test pictures by driving convert, gifsicle and giflib, and checks a screen picture against
 * a computed one. The BMP and GIF makers start from a seeded plasma and pass through runConvert;
 * makeGif hands its result to rewriteGifWithGifsicle for interlacing, and makeAnimatedGif joins
 * two results of makeGif. For checking, restingScreen places a picture with centredPosition, and
 * compareImages reduces the two screens to a count, a bounding rectangle and a sentence. Calls
 * share no state in memory; encoders hand over through files next to the requested path.
 */
#include "support/pictures.h"

#include "support/tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace lumivue::test {

namespace {

// ImageMagick's convert with `arguments`: true when it succeeded and wrote `output`.
bool runConvert(const QStringList& arguments, const QString& output) {
    return runCommand(QStringLiteral("convert"), arguments).succeeded() &&
           QFileInfo::exists(output);
}

// convert works through its arguments from left to right, so the seed and the size must stand
// before plasma:fractal to affect it. Callers append their colour and output options after it.
QStringList plasma(QSize size, int seed) {
    return {"-seed", QString::number(seed), "-size",
            QString("%1x%2").arg(size.width()).arg(size.height()), "plasma:fractal"};
}

// Lets unique_ptr release a map with giflib's own function, so each return path frees it.
struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// giflib accepts only colour counts that are powers of two, so the size doubles from 2 until the
// colours fit: 5 colours give a map of 8, the last three entries black. GifMakeMapObject copies
// the entries, so the vector may go afterwards. Callers pass at most 256 colours.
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

// Drops the alpha byte and pads with zeros to six digits: 0xff00ff00 becomes #00ff00.
QString hexColour(QRgb colour) {
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QChar(u'0'));
}

} // namespace

QImage patternImage(int width, int height, int variant) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A step right adds 5 and a step down adds 11, neither a multiple of 200, so
            // neighbours get different indexes. The red factor 37 is odd, so different indexes
            // below 256 also give different reds. For (3,1) and variant 0 the index is 26 and the
            // colour (194, 62, 82).
            const int i = (x * 5 + y * 11 + variant * 17) % 200;
            image.setPixel(x, y, qRgb(i * 37 % 256, i * 91 % 256, i * 13 % 256));
        }
    }
    return image;
}

bool encodeGifWithConvert(const QList<QImage>& frames, const QString& gifPath,
                          const QStringList& options) {
    QStringList arguments = options;
    // PNG is lossless, so convert receives the exact colours. The list order becomes the order of
    // the frames in the GIF.
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QString png = QStringLiteral("%1.frame%2.png").arg(gifPath).arg(i);
        if (!frames[i].save(png, "PNG"))
            return false;
        arguments << png;
    }
    return runConvert(arguments << gifPath, gifPath);
}

bool rewriteGifWithGifsicle(const QStringList& inputs, const QStringList& options,
                            const QString& gifPath) {
    // The options stand before the inputs so that they apply to the frames that follow them.
    const QStringList arguments = options + inputs + QStringList{QStringLiteral("-o"), gifPath};
    return runCommand(QStringLiteral("gifsicle"), arguments).succeeded();
}

bool encodeGifWithLocalColourTable(const QImage& frame, QSize screen, QPoint offset,
                                   const QString& gifPath) {
    std::vector<QRgb> local;
    QHash<QRgb, int> indexOf;
    std::vector<GifPixelType> pixels;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // Full alpha is forced so that pixels differing only in alpha share one table entry.
            // Indexes are given in order of first appearance, scanning row by row.
            const QRgb colour = frame.pixel(x, y) | 0xFF000000u;
            if (!indexOf.contains(colour)) {
                indexOf.insert(colour, int(local.size()));
                local.push_back(colour);
            }
            pixels.push_back(GifPixelType(indexOf.value(colour)));
        }
    }
    // The cast to a pixel byte above wraps for an index beyond 255; such a frame is rejected here,
    // before a file is created.
    if (local.size() > 256)
        return false;
    std::vector<QRgb> global;
    // Entry i is (255 - i, i, 128), so entry 3 is (252, 3, 128). The table has all 256 entries, so
    // an index of the frame also exists here, and a decoder that picks the wrong table shows wrong
    // colours instead of failing.
    for (int i = 0; i < 256; ++i)
        global.push_back(qRgb(255 - i, i, 128));
    // giflib copies both maps into its file object, so they stay owned here.
    const ColourMap globalMap = makeMap(global);
    const ColourMap localMap = makeMap(local);

    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(gifPath).constData(), false, &error);
    if (!gif)
        return false;
    // The format fixes this order: screen descriptor, image descriptor, then exactly one call per
    // row from top to bottom. The first failure clears ok and skips the remaining steps.
    bool ok =
        EGifPutScreenDesc(gif, screen.width(), screen.height(), 8, 3, globalMap.get()) == GIF_OK &&
        EGifPutImageDesc(gif, offset.x(), offset.y(), frame.width(), frame.height(), false,
                         localMap.get()) == GIF_OK;
    for (int y = 0; ok && y < frame.height(); ++y)
        ok = EGifPutLine(gif, pixels.data() + size_t(y) * size_t(frame.width()), frame.width()) ==
             GIF_OK;
    // The close stands first in the condition so that it runs even after a failed write; it
    // releases the encoder's state and can itself fail.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool makeBmp(const QString& path, QSize size, BmpKind kind, int seed) {
    QStringList arguments = plasma(size, seed);
    switch (kind) {
    case BmpKind::Rgb24:
        arguments << "-type"
                  << "TrueColor"
                  << "BMP3:" + path;
        break;
    // Both palette kinds are reduced to at most 256 colours and differ only in the compression.
    case BmpKind::Palette8:
    case BmpKind::Palette8Rle:
        arguments << "-colors"
                  << "256"
                  << "-type"
                  << "Palette"
                  << "-compress" << (kind == BmpKind::Palette8Rle ? "RLE" : "None")
                  << "BMP3:" + path;
        break;
    case BmpKind::Rgb32:
        // An opaque alpha channel makes ImageMagick write 32 bits per pixel.
        arguments << "-type"
                  << "TrueColorAlpha"
                  << "BMP:" + path;
        break;
    }
    return runConvert(arguments, path);
}

// The interlaced form takes two steps: convert writes path.plain.gif, then gifsicle rewrites it to
// path. The intermediate file is removed whether or not gifsicle succeeded.
bool makeGif(const QString& path, QSize size, int seed, bool interlaced) {
    const QString plain = interlaced ? path + ".plain.gif" : path;
    if (!runConvert(plasma(size, seed) << "-colors"
                                       << "255"
                                       << "GIF:" + plain,
                    plain))
        return false;
    if (!interlaced)
        return true;
    const bool ok = rewriteGifWithGifsicle({plain}, {"--interlace"}, path);
    QFile::remove(plain);
    return ok;
}

// The second frame uses seed + 1, which makes it differ from the first. The delay of 30 is in
// hundredths of a second, so a frame lasts 0.3 s. Both single-frame files are removed on failure
// too.
bool makeAnimatedGif(const QString& path, QSize size, int seed) {
    const QString first = path + ".1.gif", second = path + ".2.gif";
    const bool ok =
        makeGif(first, size, seed) && makeGif(second, size, seed + 1) &&
        rewriteGifWithGifsicle({first, second}, {"--delay", "30", "--loopcount=forever"}, path);
    QFile::remove(first);
    QFile::remove(second);
    return ok;
}

// A file that cannot be decoded gives a null image, which stays null through the conversion.
QImage decodeFirstImage(const QString& path, const QByteArray& format) {
    QImageReader reader(path, format);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

int roundHalfToEven(double value) {
    return int(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

// Halving as double keeps the half for the rounding. On a screen 101 wide, a picture 96 wide gives
// 2.5 and rests at 2, while one 94 wide gives 3.5 and rests at 4. A picture larger than the screen
// gets a negative position.
QPoint centredPosition(QSize screen, QSize picture) {
    return {roundHalfToEven(screen.width() / 2.0 - picture.width() / 2.0),
            roundHalfToEven(screen.height() / 2.0 - picture.height() / 2.0)};
}

QImage restingScreen(QSize screen, const QImage& picture) {
    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    // Parts of a picture that reach beyond the screen are clipped by the painter.
    painter.drawImage(centredPosition(screen, picture.size()),
                      picture.convertToFormat(QImage::Format_RGB32));
    return expected;
}

ImageDifference compareImages(const QImage& expected, const QImage& actual) {
    ImageDifference difference;
    if (actual.size() != expected.size()) {
        // The larger size takes the maximum of each dimension separately: 4x2 against 3x5 counts
        // as 4x5, 20 pixels. Returning here also keeps the row loop below from reading past the
        // smaller picture.
        const QSize larger = actual.size().expandedTo(expected.size());
        difference.pixels = larger.width() * larger.height();
        difference.bounds = QRect(QPoint(0, 0), larger);
        difference.first = QStringLiteral("size %1x%2, expected %3x%4")
                               .arg(actual.width())
                               .arg(actual.height())
                               .arg(expected.width())
                               .arg(expected.height());
        return difference;
    }
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* rowE = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb want = rowE[x] & 0xFFFFFF;
            const QRgb got = rowA[x] & 0xFFFFFF;
            if (want == got)
                continue;
            // The count is still zero only at the first difference in row order, so this test must
            // come before the increment.
            if (difference.pixels == 0)
                difference.first = QStringLiteral("pixel (%1,%2) is %3, expected %4")
                                       .arg(x)
                                       .arg(y)
                                       .arg(hexColour(got), hexColour(want));
            ++difference.pixels;
            // Uniting with the initial null rectangle gives just this pixel; differences at (3,1)
            // and (5,4) give a rectangle at (3,1) of size 3x4.
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

QString imageDifference(const QImage& expected, const QImage& actual) {
    return compareImages(expected, actual).first;
}

// The directory lies outside any Sandbox, so the picture outlasts the test. The same name
// overwrites the earlier picture.
QString keepForInspection(const QImage& image, const QString& name) {
    const QString dir = QDir::tempPath() + "/lumivue-e2e-failures";
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    image.save(path);
    return path;
}

} // namespace lumivue::test
