// The GIF module against pictures made by real encoders, compared with what QImageReader decodes.
#include "platform/real_services.h"
#include "support/pictures.h"
#include "support/sandbox.h"
#include "support/tools.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace lumivue {
namespace {

using test::decodeFirstImage;
using test::imageDifference;
using test::patternImage;

// Holds one library per test together with the sandbox for its files. The library keeps the last
// loaded picture between calls, so the order of manyGifLoad and manyDibWrite within a test
// matters.
struct GifLibraryTest : testing::Test {
    void SetUp() override {
        // Checked in SetUp, where a skip also keeps the test body from running.
        if (!test::commandAvailable("convert") || !test::commandAvailable("gifsicle"))
            GTEST_SKIP() << "needs ImageMagick's convert and gifsicle";
    }
    QString path(const char* name) const { return sandbox.file(QString::fromUtf8(name)); }
    // The text of gifsicle's report, used to confirm how a GIF is really built.
    QString gifsicleInfo(const QString& gif) const {
        return QString::fromUtf8(test::runCommand("gifsicle", {"--info", gif}).output);
    }
    // Encodes patternImage(width, height) with convert and loads that GIF into the library.
    testing::AssertionResult loadsPatternGif(int width, int height) {
        const QString gif = path("good.gif");
        if (!test::encodeGifWithConvert({patternImage(width, height)}, gif))
            return testing::AssertionFailure() << "convert failed";
        int16_t loadedWidth = 0;
        int16_t loadedHeight = 0;
        const int32_t loaded = library.manyGifLoad(gif, loadedWidth, loadedHeight);
        // 1 is the only result taken as success; the number goes into the message otherwise.
        if (loaded != 1)
            return testing::AssertionFailure() << "manyGifLoad returned " << loaded;
        return testing::AssertionSuccess();
    }
    // Loads `gif`, writes it as a DIB and returns what QImageReader reads from that DIB.
    QImage throughLibrary(const QString& gif, int16_t& width, int16_t& height) {
        // These are EXPECTs, since a function that returns a value cannot use ASSERT. After a
        // failure it goes on, and the returned image may then be null.
        EXPECT_EQ(library.manyGifLoad(gif, width, height), 1);
        const QString dib = path("tmprary.dib");
        EXPECT_EQ(library.manyDibWrite(dib), 1);
        EXPECT_FALSE(library.currentPicture()) << "the written picture is let go";
        // A picture can be written once: the first write let it go, so a second one returns 0
        // until another GIF is loaded.
        EXPECT_EQ(library.manyDibWrite(path("again.dib")), 0);
        QImageReader reader(dib, "bmp");
        const QImage image = reader.read();
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << "an 8-bit DIB";
        // Palettes may order their colours differently, so pictures are compared by colour and not
        // by index.
        return image.convertToFormat(QImage::Format_RGB32);
    }
    test::Sandbox sandbox;
    GiflibGifLibrary library;
};

// One way to produce a GIF. make writes the result to gif and may use work as a scratch file,
// which the offset case needs because it encodes first and then rewrites.
struct EncodedGif {
    const char* what;
    std::function<bool(const QString& gif, const QString& work)> make;
    const char* infoMustContain; // proves that the encoder made the kind of file wanted
};

TEST_F(GifLibraryTest, DecodesTheFirstImageAsQtDoes) {
    const QImage first = patternImage(37, 23);
    // The second picture differs from the first, so decoding the wrong frame of the animation
    // would show.
    const QImage second = patternImage(37, 23, 5);
    const EncodedGif gifs[] = {
        {"plain",
         [&](const QString& gif, const QString&) {
             return test::encodeGifWithConvert({first}, gif);
         },
         "image #0 37x23"},
        {"interlaced",
         [&](const QString& gif, const QString&) {
             return test::encodeGifWithConvert({first}, gif, {"-interlace", "GIF"});
         },
         "interlaced"},
        {"animated, first frame only",
         [&](const QString& gif, const QString&) {
             return test::encodeGifWithConvert({first, second}, gif, {"-delay", "10"});
         },
         "2 images"},
        {"offset frame on a larger screen",
         [&](const QString& gif, const QString& work) {
             return test::encodeGifWithConvert({first}, work) &&
                    test::rewriteGifWithGifsicle({work}, {"-S", "61x40", "-p", "9,7"}, gif);
         },
         "at 9,7"},
        {"local colour table",
         [&](const QString& gif, const QString&) {
             return test::encodeGifWithLocalColourTable(first, {37, 23}, {0, 0}, gif);
         },
         "local color table"},
    };
    for (const EncodedGif& encoded : gifs) {
        SCOPED_TRACE(encoded.what);
        const QString gif = path("picture.gif");
        ASSERT_TRUE(encoded.make(gif, path("work.gif")));
        // Without this check an encoder that ignored an option would turn the row into another
        // plain GIF, and it would pass without testing its case.
        ASSERT_TRUE(gifsicleInfo(gif).contains(QString::fromUtf8(encoded.infoMustContain)))
            << gifsicleInfo(gif).toStdString();
        const QImage expected = decodeFirstImage(gif, "gif");
        int16_t width = 0;
        int16_t height = 0;
        const QImage actual = throughLibrary(gif, width, height);
        // The expected size comes from the decoded image and not from patternImage, since the
        // offset row has a 61 by 40 screen around a 37 by 23 frame.
        EXPECT_EQ(width, expected.width());
        EXPECT_EQ(height, expected.height());
        EXPECT_EQ(imageDifference(expected, actual).toStdString(), "");
    }
}

TEST_F(GifLibraryTest, LocalColourTableWithOffsetShowsTheGlobalBackgroundAround) {
    const QString gif = path("local.gif");
    // Fewer than 128 colours: the local table has room for the background colour.
    const QImage frame = patternImage(12, 6);
    // The frame has 12 x 6 = 72 pixels, so at most 72 colours. It lies at (12, 8) on a 50 by 30
    // screen and covers columns 12 to 23 and rows 8 to 13.
    ASSERT_TRUE(test::encodeGifWithLocalColourTable(frame, {50, 30}, {12, 8}, gif));
    int16_t width = 0;
    int16_t height = 0;
    const QImage actual = throughLibrary(gif, width, height);
    ASSERT_EQ(actual.size(), QSize(50, 30));
    // The helper's global table gives entry 3 the colour (252, 3, 128).
    EXPECT_EQ(actual.pixel(0, 0) & 0xFFFFFF, qRgb(252, 3, 128) & 0xFFFFFF);
    // Opposite corners, both outside the frame. The mask drops the alpha byte, so only red, green
    // and blue are compared.
    EXPECT_EQ(actual.pixel(49, 29) & 0xFFFFFF, qRgb(252, 3, 128) & 0xFFFFFF);
    EXPECT_EQ(imageDifference(frame, actual.copy(12, 8, 12, 6)).toStdString(), "");
}

TEST_F(GifLibraryTest, RefusesWhatIsNotAGoodGif) {
    const QString gif = path("good.gif");
    ASSERT_TRUE(test::encodeGifWithConvert({patternImage(40, 30)}, gif));
    QFile in(gif);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray good = in.readAll();
    const QString bmp = path("picture.bmp");
    ASSERT_TRUE(patternImage(40, 30).save(bmp, "BMP"));
    const QString tooWide = path("wide.gif");
    // 40000 does not fit the int16_t that manyGifLoad returns the width in; the largest value is
    // 32767.
    ASSERT_TRUE(test::rewriteGifWithGifsicle({gif}, {"-S", "40000x30"}, tooWide));

    struct Bad {
        const char* what;
        QString file;
    };
    // The cuts fall in different parts of the file. A GIF's signature and screen descriptor take
    // 13 bytes, so 10 bytes end inside them and 30 end 17 bytes into the palette.
    const Bad bad[] = {
        {"a BMP", bmp},
        {"a screen wider than 32767", tooWide},
        {"empty", sandbox.write("empty.gif", {})},
        {"garbage", sandbox.write("garbage.gif", QByteArray(500, '\x9c'))},
        {"signature then garbage", sandbox.write("sig.gif", "GIF89a" + QByteArray(500, '\xff'))},
        {"cut in the header", sandbox.write("cut1.gif", good.first(10))},
        {"cut in the palette", sandbox.write("cut2.gif", good.first(30))},
        {"cut in the pixels", sandbox.write("cut3.gif", good.first(good.size() / 2))},
        {"cut before the image", sandbox.write("cut4.gif", good.first(good.indexOf('\x2c')))},
        {"missing", path("missing.gif")},
    };
    for (const Bad& row : bad) {
        SCOPED_TRACE(row.what);
        // Takes both width and height of the good picture, as neither is looked at.
        int16_t good16 = 0;
        // A good picture is loaded before each bad file. The checks below then show that a failed
        // load also drops the earlier picture, so that a later write cannot put out a stale one.
        ASSERT_EQ(library.manyGifLoad(gif, good16, good16), 1);
        // Sizes no picture can have: if they are still there afterwards, the failed load left its
        // output arguments alone.
        int16_t width = -7;
        int16_t height = -9;
        EXPECT_EQ(library.manyGifLoad(row.file, width, height), 0);
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -9);
        EXPECT_FALSE(library.currentPicture());
        EXPECT_EQ(library.manyDibWrite(path("out.dib")), 0);
    }
}

TEST_F(GifLibraryTest, WritesNothingWithoutAPicture) {
    EXPECT_EQ(library.manyDibWrite(path("never.dib")), 0);
    // The refusal comes without creating even an empty file.
    EXPECT_FALSE(QFileInfo::exists(path("never.dib")));
}

TEST_F(GifLibraryTest, NeverWritesThroughASymbolicLink) {
    // Needed so that the write is refused because of the link. With no picture loaded it would
    // return 0 anyway.
    ASSERT_TRUE(loadsPatternGif(8, 8));
    const QString victim = sandbox.write("victim.txt", "precious");
    const QString link = path("tmprary.dib");
    ASSERT_TRUE(QFile::link(victim, link));

    EXPECT_EQ(library.manyDibWrite(link), 0);
    QFile in(victim);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The file behind the link must keep its contents; a write that followed the link would have
    // replaced them.
    EXPECT_EQ(in.readAll(), "precious");
}

TEST_F(GifLibraryTest, WritesTheDibFormatItSays) {
    // A width of 5 makes the row padding visible: 5 bytes are filled up to 8, the next multiple of
    // 4, so the file has 14 + 40 + 1024 + 24 = 1102 bytes.
    ASSERT_TRUE(loadsPatternGif(5, 3));
    ASSERT_EQ(library.manyDibWrite(path("small.dib")), 1);
    QFile in(path("small.dib"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray dib = in.readAll();
    // Headers, 256 palette entries, three rows of 5 indices padded to 8 bytes.
    ASSERT_EQ(dib.size(), 14 + 40 + 1024 + 3 * 8);
    EXPECT_EQ(dib.first(2), "BM");
    // The info header starts at byte 14, with the width 4 bytes into it, the height 8 and the bit
    // count 14, hence offsets 18, 22 and 28. Reading the low byte is enough for values this small.
    EXPECT_EQ(uint8_t(dib[28]), 8) << "bits per pixel";
    EXPECT_EQ(uint8_t(dib[18]), 5);
    EXPECT_EQ(uint8_t(dib[22]), 3) << "positive height: bottom-up rows";
}

} // namespace
} // namespace lumivue
