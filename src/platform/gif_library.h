#pragma once
// The GIF decoder: decodes a GIF's first frame and writes it as a BMP/DIB file.
#include <QString>
#include <cstdint>

namespace lumivue {

class GifLibrary {
public:
    virtual ~GifLibrary() = default;
    // Decodes the first frame of the GIF at `path` and holds it as the current picture; sets
    // `width` and `height` to its size. GIF data only. On failure the sizes are left unchanged,
    // there is no current picture, and the result is 0 (1 on success).
    virtual int32_t manyGifLoad(const QString& path, int16_t& width, int16_t& height) = 0;
    // Writes the current picture as a BMP/DIB file at `path` without following a symbolic link,
    // and lets it go: there is no current picture afterwards. Returns 1 when the file was written,
    // 0 when not (no current picture, or a write error).
    virtual int16_t manyDibWrite(const QString& path) = 0;
};

} // namespace lumivue
