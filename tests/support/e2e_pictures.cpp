/*
 * Produces test pictures by running ImageMagick and gifsicle, and works out what the screen should
 * show for them. The encoders are separate programs, so the pictures do not depend on the code
 * under test. The expected screen is painted with the picture at its centred position and can then
 * be compared with a real one, which yields a count and a bounding rectangle of the differences.
 */
#include "support/e2e_pictures.h"

#include "support/e2e_tools.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <cmath>

namespace lumivue::test {

namespace {

// Begins an argument list for convert; callers append their options and the output file. The fixed
// seed makes the picture repeatable.
QStringList plasma(QSize size, int seed) {
    return {"-seed", QString::number(seed), "-size",
            QString("%1x%2").arg(size.width()).arg(size.height()), "plasma:fractal"};
}

} // namespace

// The prefix before the colon in the output name picks the encoder, whatever extension `path` has.
bool makeBmp(const QString& path, QSize size, BmpKind kind, int seed) {
    QStringList arguments = plasma(size, seed);
    switch (kind) {
    case BmpKind::Rgb24:
        arguments << "-type"
                  << "TrueColor"
                  << "BMP3:" + path;
        break;
    case BmpKind::Palette8:
        arguments << "-colors"
                  << "256"
                  << "-type"
                  << "Palette"
                  << "-compress"
                  << "None"
                  << "BMP3:" + path;
        break;
    // Differs from Palette8 only in the compression, so both kinds can be made from the same seed
    // and colours.
    case BmpKind::Palette8Rle:
        arguments << "-colors"
                  << "256"
                  << "-type"
                  << "Palette"
                  << "-compress"
                  << "RLE"
                  << "BMP3:" + path;
        break;
    case BmpKind::Rgb32:
        // An opaque alpha channel makes ImageMagick write 32 bits per pixel.
        arguments << "-type"
                  << "TrueColorAlpha"
                  << "BMP:" + path;
        break;
    }
    return runCommand("convert", arguments).ok();
}

// Interlacing takes two steps: convert writes a plain GIF beside the target, and gifsicle rewrites
// it into `path`. The intermediate file is removed whether or not gifsicle succeeds.
bool makeGif(const QString& path, QSize size, int seed, bool interlaced) {
    const QString plain = interlaced ? path + ".plain.gif" : path;
    if (!runCommand("convert", plasma(size, seed) << "-colors"
                                                  << "255"
                                                  << "GIF:" + plain)
             .ok())
        return false;
    if (!interlaced)
        return true;
    const bool ok = runCommand("gifsicle", {"--interlace", plain, "-o", path}).ok();
    QFile::remove(plain);
    return ok;
}

bool makeAnimatedGif(const QString& path, QSize size, int seed) {
    const QString first = path + ".1.gif", second = path + ".2.gif";
    // The chain stops at the first failure, so gifsicle runs only when both frames exist. The
    // seeds differ by one to make the frames differ, and a delay of 30 is 0.3 seconds.
    const bool ok =
        makeGif(first, size, seed) && makeGif(second, size, seed + 1) &&
        runCommand("gifsicle", {"--delay", "30", "--loopcount=forever", first, second, "-o", path})
            .ok();
    QFile::remove(first);
    QFile::remove(second);
    return ok;
}

int roundHalfToEven(double value) {
    return int(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

// Halving as double keeps the half for the rounding: a width of 7 on 100 gives 46.5 and so 46. A
// picture larger than the screen gets a negative position, such as -30 for 160 on 100.
QPoint centredPosition(QSize screen, QSize picture) {
    return {roundHalfToEven(screen.width() / 2.0 - picture.width() / 2.0),
            roundHalfToEven(screen.height() / 2.0 - picture.height() / 2.0)};
}

QImage restingScreen(QSize screen, const QImage& picture) {
    QImage expected(screen, QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.drawImage(centredPosition(screen, picture.size()),
                      picture.convertToFormat(QImage::Format_RGB32));
    return expected;
}

ImageDifference compareImages(const QImage& actual, const QImage& expected) {
    ImageDifference difference;
    if (actual.size() != expected.size()) {
        // Takes the larger width and the larger height separately: 10 x 20 against 15 x 5 counts
        // 15 * 20 = 300 pixels.
        const QSize larger = actual.size().expandedTo(expected.size());
        difference.pixels = larger.width() * larger.height();
        difference.bounds = QRect(QPoint(0, 0), larger);
        return difference;
    }
    // One common format lets every scan line be read as QRgb, whatever the formats of the two
    // images.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rowE = reinterpret_cast<const QRgb*>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // Compared channel by channel, because the top byte of an RGB32 pixel carries no
            // colour.
            if (qRed(rowA[x]) == qRed(rowE[x]) && qGreen(rowA[x]) == qGreen(rowE[x]) &&
                qBlue(rowA[x]) == qBlue(rowE[x]))
                continue;
            ++difference.pixels;
            // Uniting with the initial null rectangle gives the pixel itself, so the first
            // difference starts the bounds.
            difference.bounds |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

// The same name overwrites the picture kept before.
QString keepForInspection(const QImage& image, const QString& name) {
    const QString dir = QDir::tempPath() + "/lumivue-e2e-failures";
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    image.save(path);
    return path;
}

} // namespace lumivue::test
