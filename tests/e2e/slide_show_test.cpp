// The slide show of the real program: what rests on the screen, the temporary bitmap of a GIF,
// the input that ends a run, and the keyboard held away from other clients.
#include "support/e2e_fixture.h"
#include "support/e2e_xev.h"
#include "support/pictures.h"
#include "support/tools.h"

#include <QFile>
#include <QImageReader>
#include <functional>
#include <gtest/gtest.h>

namespace lumivue::test {
namespace {

// Odd sizes, so that the centring meets halves: 1280/2 - 163/2 = 558.5 goes to 558 (not 559),
// 720/2 - 121/2 = 299.5 goes to 300 (not 299).
constexpr QSize PictureSize(163, 121);

using ShowTest = SaverTest;

// Polls screenshots until one equals `expected`; keeps the last one for a look when none does.
testing::AssertionResult screenBecomes(const XServer& x, const QImage& expected,
                                       const QString& name, int timeoutMs = StartTimeoutMs) {
    QImage shot;
    ImageDifference difference;
    if (waitUntil(
            [&] {
                shot = x.screenshot();
                difference = compareImages(expected, shot);
                return difference.pixels == 0;
            },
            timeoutMs, 30))
        return testing::AssertionSuccess();
    const auto& b = difference.bounds;
    return testing::AssertionFailure()
           << "the screen never showed the expected picture; last screenshot differs in "
           << difference.pixels << " pixels within " << b.width() << "x" << b.height() << "+"
           << b.x() << "+" << b.y() << "; kept as "
           << keepForInspection(shot, name + "-actual").toStdString() << " beside "
           << keepForInspection(expected, name + "-expected").toStdString();
}

struct PictureCase {
    const char* name;
    const char* file;
    QSize size;
    std::function<bool(const QString& path, QSize size)> make;
    bool isGif;
};

void PrintTo(const PictureCase& row, std::ostream* out) {
    *out << row.name;
}

class RestingPicture : public ShowTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(RestingPicture, IsTheFilesPixelsCentredOnBlack) {
    const PictureCase& picture = GetParam();
    const QString path = sandbox.picturesDir() + "/" + picture.file;
    ASSERT_TRUE(picture.make(path, picture.size)) << "the encoder failed";
    const QImage decoded = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), picture.size);
    // A BMP is clipped to the screen and shows its top-left part; a GIF keeps its size.
    const QImage shown = picture.isGif
                             ? decoded
                             : decoded.copy(QRect(QPoint(0, 0), picture.size.boundedTo(x.size())));
    writeSettings({{"BmpSeconds", "60"}});

    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    EXPECT_TRUE(screenBecomes(x, restingScreen(x.size(), shown), picture.name));

    if (picture.isGif) {
        const QString temporary = sandbox.picturesDir() + "/tmprary.dib";
        // Qt takes the suffix ".dib" for a bitmap without file header; the file must be a
        // whole BMP file, so its content decides.
        QImageReader reader(temporary);
        reader.setDecideFormatFromContent(true);
        const std::string format = reader.format().toStdString();
        const QImage written = reader.read();
        ASSERT_FALSE(written.isNull()) << "tmprary.dib: " << reader.errorString().toStdString();
        EXPECT_EQ(format, "bmp");
        EXPECT_EQ(written.size(), picture.size);
        EXPECT_EQ(compareImages(decoded, written).pixels, 0) << "tmprary.dib holds other pixels";
    }
    EXPECT_TRUE(saver->running()) << saver->report().toStdString();
}

bool bmp(BmpKind kind, const QString& path, QSize size) {
    return makeBmp(path, size, kind);
}

INSTANTIATE_TEST_SUITE_P(
    , RestingPicture,
    testing::Values(PictureCase{"Bmp24", "picture.bmp", PictureSize,
                                [](auto p, auto s) { return bmp(BmpKind::Rgb24, p, s); }, false},
                    PictureCase{"Bmp8Palette", "picture.bmp", PictureSize,
                                [](auto p, auto s) { return bmp(BmpKind::Palette8, p, s); }, false},
                    PictureCase{"Bmp8PaletteRle", "picture.BMP", PictureSize,
                                [](auto p, auto s) { return bmp(BmpKind::Palette8Rle, p, s); },
                                false},
                    PictureCase{"Bmp32", "picture.bmp", PictureSize,
                                [](auto p, auto s) { return bmp(BmpKind::Rgb32, p, s); }, false},
                    PictureCase{"Bmp24LargerThanScreen", "large.bmp", QSize(1401, 803),
                                [](auto p, auto s) { return bmp(BmpKind::Rgb24, p, s); }, false},
                    PictureCase{"Gif", "picture.gif", PictureSize,
                                [](auto p, auto s) { return makeGif(p, s); }, true},
                    PictureCase{"GifInterlaced", "picture.GIF", PictureSize,
                                [](auto p, auto s) { return makeGif(p, s, 7, true); }, true},
                    PictureCase{"GifAnimated", "picture.gif", PictureSize,
                                [](auto p, auto s) { return makeAnimatedGif(p, s); }, true},
                    PictureCase{"GifLargerThanScreen", "large.gif", QSize(1401, 803),
                                [](auto p, auto s) { return makeGif(p, s); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer rests away from the centred picture, over the black background, when the run
// starts; input then goes to the saver window's own handlers.
constexpr QPoint Background(100, 100);

struct InputCase {
    const char* name;
    QPoint pointer; // where the pointer rests before the input
    std::function<bool(const XServer& x, LumivueProcess& saver)> send;
};

void PrintTo(const InputCase& row, std::ostream* out) {
    *out << row.name;
}

class EndingInput : public ShowTest, public testing::WithParamInterface<InputCase> {};

TEST_P(EndingInput, EndsTheRun) {
    ASSERT_TRUE(makeBmp(sandbox.picturesDir() + "/picture.bmp", PictureSize, BmpKind::Rgb24));
    writeSettings({{"BmpSeconds", "60"}});
    ASSERT_TRUE(x.moveTo(GetParam().pointer.x(), GetParam().pointer.y()));
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    ASSERT_TRUE(GetParam().send(x, *saver));
    EXPECT_TRUE(endsProperly(*saver));
}

// Whether two motion reports arrive apart is up to the X server and Qt, so the pointer jumps
// back and forth until the run ends; every jump is far beyond the 30-pixel threshold.
bool jumpUntilEnded(const XServer& x, LumivueProcess& saver) {
    for (int jump = 0; jump < 40 && saver.running(); ++jump) {
        const int targetX = jump % 2 == 0 ? Background.x() + 200 : Background.x();
        if (!x.xdotool({"mousemove", QString::number(targetX), QString::number(Background.y()),
                        "sleep", "0.1"}))
            return false;
    }
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    , EndingInput,
    testing::Values(
        InputCase{"Key", Background, [](auto& x, auto&) { return x.key("x"); }},
        InputCase{"FunctionKey", Background, [](auto& x, auto&) { return x.key("F1"); }},
        InputCase{"ClickOnBackground", Background, [](auto& x, auto&) { return x.click(1); }},
        InputCase{"RightButtonOnBackground", Background, [](auto& x, auto&) { return x.click(3); }},
        InputCase{"PointerJump", Background, jumpUntilEnded}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowTest, ClickOnTheRestingPictureEndsTheRun) {
    const QString path = sandbox.picturesDir() + "/picture.bmp";
    ASSERT_TRUE(makeBmp(path, PictureSize, BmpKind::Rgb24));
    writeSettings({{"BmpSeconds", "60"}});
    const QPoint centre(x.size().width() / 2, x.size().height() / 2);
    ASSERT_TRUE(x.moveTo(centre.x(), centre.y()));
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    ASSERT_TRUE(screenBecomes(x, restingScreen(x.size(), QImage(path)), "click-on-picture"));
    ASSERT_TRUE(x.click(1));
    EXPECT_TRUE(endsProperly(*saver));
}

TEST_F(ShowTest, SlowPointerMovementDoesNotEndTheRun) {
    ASSERT_TRUE(makeBmp(sandbox.picturesDir() + "/picture.bmp", PictureSize, BmpKind::Rgb24));
    writeSettings({{"BmpSeconds", "60"}});
    ASSERT_TRUE(x.moveTo(Background.x(), Background.y()));
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));

    // 40 steps of 3 pixels, 30 ms apart: 120 pixels in all, but never more than a few between
    // two motion reports, even when some reports are merged.
    QStringList steps;
    for (int step = 0; step < 40; ++step)
        steps << "mousemove_relative"
              << "--" << (step < 20 ? "3" : "0") << (step < 20 ? "0" : "3") << "sleep"
              << "0.03";
    ASSERT_TRUE(x.xdotool(steps));
    EXPECT_TRUE(holdsFor([&] { return saver->running(); }, 500))
        << "slow movement ended the run; " << saver->report().toStdString();

    ASSERT_TRUE(x.key("x"));
    EXPECT_TRUE(endsProperly(*saver));
}

TEST_F(ShowTest, EmptyPictureDirectoryGivesBlackCyclesThatStillAnswerInput) {
    writeSettings({{"BmpSeconds", "0"}});
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    QImage black(x.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    // The root window is white: an all-black screen is the saver covering all of it.
    ASSERT_TRUE(screenBecomes(x, black, "empty-directory"));
    EXPECT_TRUE(
        holdsFor([&] { return compareImages(black, x.screenshot()).pixels == 0; }, 1000, 100))
        << "the empty show did not stay black";
    ASSERT_TRUE(x.key("x"));
    EXPECT_TRUE(endsProperly(*saver));
}

TEST_F(ShowTest, KeysTypedDuringTheRunDoNotReachAnotherClient) {
    XevWatcher other = XevWatcher::keyWindow(x);
    ASSERT_TRUE(other.ready()) << "the other client's window did not get the focus";
    ASSERT_TRUE(x.key("a"));
    ASSERT_TRUE(waitUntil([&] { return other.count("KeyPress") == 1; }, 5000))
        << "the other client does not receive keys before the run: "
        << other.output().toStdString();

    // With message taking on, function and modifier keys leave the show running, and Alt+F12
    // ends it without the message prompt.
    writeSettings({{"Quillbox", "1"}, {"BmpSeconds", "60"}});
    auto saver = launch({"/s"});
    ASSERT_TRUE(saverIsUp(*saver));
    for (const char* key : {"F1", "shift", "F5", "ctrl"})
        ASSERT_TRUE(x.key(key));
    EXPECT_TRUE(holdsFor([&] { return saver->running(); }, 300))
        << "a key that should be ignored ended the run; " << saver->report().toStdString();
    ASSERT_TRUE(x.key("alt+F12"));
    EXPECT_TRUE(endsProperly(*saver));
    EXPECT_EQ(other.count("KeyPress"), 1)
        << "keys of the run reached the other client: " << other.output().toStdString();
}

} // namespace
} // namespace lumivue::test
