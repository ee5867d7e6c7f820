#pragma once
// Test pictures made at test time by real encoders, and pixel comparisons.
#include <QImage>
#include <QList>
#include <QPoint>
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

// Runs gifsicle on `input` with `options` and writes the result to `gifPath`.
bool rewriteGifWithGifsicle(const QString& input, const QStringList& options,
                            const QString& gifPath);

// Encodes `frame` with giflib's encoder as the only image of a GIF whose logical screen has the
// size `screen`: the frame sits at `offset` and has its own colour table, while the global table
// (whose entry 3 is the background) holds other colours. False on failure.
bool encodeGifWithLocalColourTable(const QImage& frame, QSize screen, QPoint offset,
                                   const QString& gifPath);

// The first image of a picture file as QImageReader decodes it (with `format` fixed), in RGB32.
QImage decodeFirstImage(const QString& path, const QByteArray& format);

// Empty when both pictures have the same size and the same RGB at every pixel (alpha ignored);
// otherwise a description of the first difference.
QString imageDifference(const QImage& expected, const QImage& actual);

} // namespace lumivue::test
