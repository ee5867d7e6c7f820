#pragma once
// The display device: a handle for a saver run and its (true-colour, hence empty) palette state.
#include <cstdint>

namespace lumivue {

using DisplayHandle = uint16_t;

inline constexpr int SYSPAL_STATIC = 1;

class Display {
public:
    virtual ~Display() = default;
    // A handle for the display device; never 0 on success.
    virtual DisplayHandle createDisplayContext() = 0;
    // Recorded only: true-colour displays have no system palette. Returns the previous use.
    virtual int setSystemPaletteUse(DisplayHandle dc, int use) = 0;
    // Colour planes and bits per pixel of the primary screen.
    virtual int planes() = 0;
    virtual int bitsPerPixel() = 0;
};

} // namespace lumivue
