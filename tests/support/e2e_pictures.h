#pragma once
// Test pictures made by real encoders (ImageMagick, gifsicle), and screen comparisons.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace lumivue::test {

enum class BmpKind { Rgb24, Palette8, Palette8Rle, Rgb32 };

// A colourful picture (an ImageMagick plasma; the same for the same `seed`) written as a BMP of
// `kind`. True when the encoder succeeded.
bool makeBmp(const QString& path, QSize size, BmpKind kind, int seed = 7);
// The same kind of picture as a GIF, interlaced when asked (gifsicle --interlace).
bool makeGif(const QString& path, QSize size, int seed = 7, bool interlaced = false);
// An animated GIF of two different frames (gifsicle); its first frame is makeGif(seed).
bool makeAnimatedGif(const QString& path, QSize size, int seed = 7);

// Rounds a half to the even neighbour, as the picture's centring does.
int roundHalfToEven(double value);
// Where a `picture`-sized picture rests on a `screen`-sized window: centred, halves to even.
QPoint centredPosition(QSize screen, QSize picture);
// The screen as it should look while `picture` rests: black with the picture centred.
QImage restingScreen(QSize screen, const QImage& picture);

struct ImageDifference {
    int pixels = 0; // how many pixels differ
    QRect bounds;   // the smallest rectangle holding them
};
// Compares two images of the same size pixel by pixel (RGB only); a size mismatch counts every
// pixel of the larger one.
ImageDifference compareImages(const QImage& actual, const QImage& expected);

// Keeps `image` for a look after a failed test, as a PNG under the temporary directory;
// returns its path.
QString keepForInspection(const QImage& image, const QString& name);

} // namespace lumivue::test
