#pragma once
// Test pictures made at test time by real encoders (ImageMagick, gifsicle, giflib), the screen
// they should give, and pixel comparisons.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace lumivue::test {

// A picture in which every row and every column differ from their neighbours, with at most 200
// colours, so that a GIF encoder keeps every colour. `variant` shifts the colours.
QImage patternImage(int width, int height, int variant = 0);

// Writes `frames` as PNG files beside `gifPath` and encodes them into one GIF with ImageMagick's
// convert; `options` come before the frames (e.g. "-interlace", "GIF"). False when convert failed.
bool encodeGifWithConvert(const QList<QImage>& frames, const QString& gifPath,
                          const QStringList& options = {});

// Runs gifsicle on `inputs` (one GIF to rewrite, or the frames of an animation) with `options`
// and writes the result to `gifPath`. False when gifsicle failed.
bool rewriteGifWithGifsicle(const QStringList& inputs, const QStringList& options,
                            const QString& gifPath);

// Encodes `frame` with giflib's encoder as the only image of a GIF whose logical screen has the
// size `screen`: the frame sits at `offset` and has its own colour table, while the global table
// (whose entry 3 is the background) holds other colours. False on failure.
bool encodeGifWithLocalColourTable(const QImage& frame, QSize screen, QPoint offset,
                                   const QString& gifPath);

enum class BmpKind { Rgb24, Palette8, Palette8Rle, Rgb32 };

// A colourful picture (an ImageMagick plasma; the same for the same `seed`) written by convert
// as a BMP of `kind`. False when the encoder failed.
bool makeBmp(const QString& path, QSize size, BmpKind kind, int seed = 7);
// The same kind of picture as a GIF, interlaced by gifsicle when asked.
bool makeGif(const QString& path, QSize size, int seed = 7, bool interlaced = false);
// An animated GIF of two different frames (gifsicle); its first frame is makeGif(seed).
bool makeAnimatedGif(const QString& path, QSize size, int seed = 7);

// The first image of a picture file as QImageReader decodes it (with `format` fixed), in RGB32.
QImage decodeFirstImage(const QString& path, const QByteArray& format);

// Rounds a half to the even neighbour, as the picture's centring does.
int roundHalfToEven(double value);
// Where a `picture`-sized picture rests on a `screen`-sized window: centred, halves to even.
QPoint centredPosition(QSize screen, QSize picture);
// The screen as it should look while `picture` rests: black with the picture centred.
QImage restingScreen(QSize screen, const QImage& picture);

// How two pictures differ, compared as RGB32 pictures (alpha ignored).
struct ImageDifference {
    int pixels = 0; // how many pixels differ; a size mismatch counts every pixel of the larger
    QRect bounds;   // the smallest rectangle holding them
    QString first;  // the first difference in words; empty when the pictures are the same
};
ImageDifference compareImages(const QImage& expected, const QImage& actual);

// compareImages(expected, actual).first: empty when both pictures have the same size and the
// same RGB at every pixel, otherwise e.g. "pixel (3,1) is #ff0000, expected #00ff00".
QString imageDifference(const QImage& expected, const QImage& actual);

// Keeps `image` for a look after a failed test, as a PNG under the temporary directory;
// returns its path.
QString keepForInspection(const QImage& image, const QString& name);

} // namespace lumivue::test
