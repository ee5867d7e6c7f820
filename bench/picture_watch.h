#pragma once
// Watches the root window of an X display for the first pixel of a benchmark picture.
#include "process.h"

#include <optional>
#include <string>

struct _XDisplay;

namespace lumivue::bench {

// The benchmark's pictures are warm (red well above blue) everywhere, so that neither black,
// white nor any grey of a window can be taken for them.
bool isPicturePixel(unsigned red, unsigned green, unsigned blue);

class PictureWatch {
public:
    // Connects to `display`; throws std::runtime_error when it cannot.
    explicit PictureWatch(const std::string& display);
    ~PictureWatch();
    PictureWatch(const PictureWatch&) = delete;
    PictureWatch& operator=(const PictureWatch&) = delete;

    // True when a picture pixel is on screen now. Looks at the four edges and the middle row and
    // column: every entry shows its first rows or columns at an edge, and a picture smaller than
    // the screen crosses the middle.
    bool pictureShown();
    // Polls about every millisecond until a picture pixel is shown; the monotonic time it was
    // seen, or nothing at `deadline` or when `child` ends first.
    std::optional<double> waitForPicture(double deadline, Child& child);
    // Waits until no picture pixel is shown; false at `deadline`.
    bool waitForClear(double deadline);

private:
    bool lineHasPicture(int x, int y, unsigned width, unsigned height);
    _XDisplay* display_ = nullptr;
    unsigned long root_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace lumivue::bench
