#include "pictures.h"

#include "process.h"

#include <filesystem>
#include <stdexcept>

namespace lumivue::bench {

namespace {

// A plasma cloud coloured from dark orange to light orange: every pixel is warm, which the
// picture watch relies on, and the content is noisy enough that a GIF does not shrink to nothing.
Picture make(const std::string& cache, const std::string& name, int width, int height,
             const std::string& format, const std::string& fileName,
             std::vector<std::string> finish, std::string label) {
    const std::string directory = cache + "/" + name + "/";
    const std::string file = directory + fileName;
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(directory);
        std::vector<std::string> command{"convert",
                                         "-size",
                                         std::to_string(width) + "x" + std::to_string(height),
                                         "-seed",
                                         "5",
                                         "plasma:fractal",
                                         "-colorspace",
                                         "gray",
                                         "-colorspace",
                                         "sRGB",
                                         "-type",
                                         "TrueColor",
                                         "+level-colors",
                                         "#a03000,#ffc060"};
        command.insert(command.end(), finish.begin(), finish.end());
        // Written under another name first, so that an interrupted run leaves no half picture.
        const std::string partial = file + ".part";
        command.push_back(format + ":" + partial);
        if (runToEnd(command, environmentWith({}), 300) != 0)
            throw std::runtime_error("ImageMagick could not make " + file);
        std::filesystem::rename(partial, file);
    }
    return {directory, file, std::move(label)};
}

} // namespace

Picture screenSizedBmp(const std::string& cache, int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return make(cache, "bmp" + size, width, height, "BMP3", "picture.bmp", {"-type", "TrueColor"},
                "24-bit BMP " + size);
}

Picture largeGif(const std::string& cache) {
    return make(cache, "gif4000x3000", 4000, 3000, "GIF", "picture.gif", {"-colors", "256"},
                "GIF 4000x3000");
}

} // namespace lumivue::bench
