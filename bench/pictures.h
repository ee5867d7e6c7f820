#pragma once
// The benchmark's pictures, made once with ImageMagick and kept between runs.
#include <string>

namespace lumivue::bench {

// A directory holding one picture, and that picture's path.
struct Picture {
    std::string directory; // ends with "/"
    std::string file;
    std::string label; // "24-bit BMP 1920x1080"
};

// A 24-bit BMP of the given size in `cache`; throws std::runtime_error when ImageMagick fails.
Picture screenSizedBmp(const std::string& cache, int width, int height);
// A 4000 × 3000 GIF (256 colours at most).
Picture largeGif(const std::string& cache);

} // namespace lumivue::bench
