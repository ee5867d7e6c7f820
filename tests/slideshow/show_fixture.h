#pragma once
// An App on the fake platform with a saver window of a chosen size and a picture directory in a
// sandbox, for the show driver, the transitions and the saver window.
#include "app/app.h"
#include "password/form1.h"
#include "platform/fake_platform.h"
#include "slideshow/form2.h"
#include "slideshow/picture_area.h"
#include "slideshow/slide_show.h"
#include "support/qt_printers.h"
#include "support/sandbox.h"

#include <QImage>
#include <functional>

namespace lumivue::test {

// A picture whose every pixel tells its place, so that a misplaced copy shows.
inline QImage patternPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 251, y % 241, 40 + (x + y) % 200));
    }
    return picture;
}

// True when every pixel of `image` inside `area` is opaque black.
inline bool allBlack(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
    }
    return true;
}

class ShowFixture {
public:
    explicit ShowFixture(QSize window = {640, 480}) {
        app.form1().setGeometry(QRect(QPoint(0, 0), window));
        app.state.ScreenWidth = int16_t(window.width());
        app.state.ScreenHeight = int16_t(window.height());
        app.settings().BitMapsDir = sandbox.path() + "/pictures/";
        app.settings().SlideSpeed = 10;
    }

    // Writes a pattern BMP into the picture directory and returns its path.
    QString writePicture(const QString& name, int width, int height) {
        const QString path = sandbox.file("pictures/" + name);
        patternPicture(width, height).save(path, "BMP");
        return path;
    }

    // Makes `path` (width x height) the current picture and lays out both areas for it.
    void prepare(const QString& path, int width, int height) {
        app.state.CurrentFile = path;
        app.state.BmpWidth = int16_t(width);
        app.state.BmpHeight = int16_t(height);
        CenterPicture(app);
    }

    // Runs `action` once per displayed frame, after the step of that frame.
    void onFrame(std::function<void()> action) {
        framesSeen_ = fake.pump.frameCount;
        fake.pump.onEvents = [this, action = std::move(action)] {
            if (fake.pump.frameCount == framesSeen_)
                return;
            framesSeen_ = fake.pump.frameCount;
            action();
        };
    }

    Form2& form() { return app.form2(); }
    PictureArea& picture1() { return app.form2().Picture1(); }
    PictureArea& picture2() { return app.form2().Picture2(); }
    // Shutdowns that StopSaver ran: each switches the desktop's saver back on once.
    int stops() const { return int(fake.log.matching("setSaverActive(true)").size()); }

    Sandbox sandbox;
    FakePlatform fake;
    App app{fake.platform};

private:
    int framesSeen_ = 0;
};

} // namespace lumivue::test
