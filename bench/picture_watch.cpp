/*
 * Finds out from outside a program when its picture appears, by reading pixels of the root window.
 * The constructor opens the connection and stores the screen size, on which all later looks
 * depend. Both waiting methods poll pictureShown, which reads six lines one pixel thick instead of
 * the whole screen, to keep each look cheap. Every pixel read is split into channels and given to
 * isPicturePixel.
 */
#include "picture_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <bit>
#include <stdexcept>

namespace lumivue::bench {

// The ends of the pictures' colour range both pass: red 160 with blue 0, and red 255 with blue 96.
// A grey has equal red and blue and fails.
bool isPicturePixel(unsigned red, unsigned green, unsigned blue) {
    (void)green;
    return red >= 128 && red >= blue + 64;
}

PictureWatch::PictureWatch(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_)
        throw std::runtime_error("cannot open display " + display);
    root_ = DefaultRootWindow(display_);
    width_ = DisplayWidth(display_, DefaultScreen(display_));
    height_ = DisplayHeight(display_, DefaultScreen(display_));
}

PictureWatch::~PictureWatch() {
    XCloseDisplay(display_);
}

namespace {

unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    // Shifts the channel down to bit 0 and scales it to 0..255, so the colour test works at any
    // depth: 31 in a 5-bit channel becomes 255.
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long maximum = mask >> std::countr_zero(mask);
    return unsigned(value * 255 / maximum);
}

} // namespace

bool PictureWatch::lineHasPicture(int x, int y, unsigned width, unsigned height) {
    XImage* image = XGetImage(display_, root_, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool found = false;
    for (unsigned row = 0; row < height && !found; ++row) {
        for (unsigned column = 0; column < width && !found; ++column) {
            const unsigned long pixel = XGetPixel(image, int(column), int(row));
            found =
                isPicturePixel(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                               channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return found;
}

bool PictureWatch::pictureShown() {
    const unsigned w = unsigned(width_);
    const unsigned h = unsigned(height_);
    // Stops at the first line with a picture pixel; a blank screen costs all six reads.
    return lineHasPicture(0, height_ - 1, w, 1) || lineHasPicture(0, 0, 1, h) ||
           lineHasPicture(0, 0, w, 1) || lineHasPicture(width_ - 1, 0, 1, h) ||
           lineHasPicture(0, height_ / 2, w, 1) || lineHasPicture(width_ / 2, 0, 1, h);
}

std::optional<double> PictureWatch::waitForPicture(double deadline, Child& child) {
    for (;;) {
        // The pixel was not there at the previous look and is there at this one.
        const double look = monotonicSeconds();
        // The time was taken before the read, so the cost of reading the screen is not added to
        // the result.
        if (pictureShown())
            return look;
        if (monotonicSeconds() >= deadline || !child.running())
            return std::nullopt;
        sleepSeconds(0.001);
    }
}

bool PictureWatch::waitForClear(double deadline) {
    while (pictureShown()) {
        if (monotonicSeconds() >= deadline)
            return false;
        sleepSeconds(0.01);
    }
    return true;
}

} // namespace lumivue::bench
