/*
 * Decodes the first image of a GIF with giflib into one palette index per pixel and writes it out
 * as an 8-bit BMP. The two public calls are joined by current_: manyGifLoad fills it, and
 * manyDibWrite needs it filled. The picture has the size of the GIF's logical screen, with the
 * image laid over the background colour. Helpers report failure as an empty optional or false,
 * which the public calls turn into 0.
 */
#include "platform/real_services.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <fcntl.h>
#include <gif_lib.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivue {

namespace {

using Picture = GiflibGifLibrary::Picture;

// The sizes are handed out as int16_t, whose largest value this is.
constexpr int LargestSize = 32767;

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

int readFromFile(GifFileType* gif, GifByteType* bytes, int size) {
    // UserData is the QFile given to DGifOpen, which must stay open until the GIF handle is
    // closed.
    auto* file = static_cast<QFile*>(gif->UserData);
    return int(file->read(reinterpret_cast<char*>(bytes), size));
}

uint32_t rgbOf(const GifColorType& colour) {
    // Packs a colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
    return uint32_t(colour.Red) << 16 | uint32_t(colour.Green) << 8 | colour.Blue;
}

// Skips an extension; a graphic control block may name the first image's transparent index.
bool readExtension(GifFileType* gif, int& transparentIndex) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    // block[0] is the length of the data that follows. Bit 0 of the flags in block[1] says whether
    // the index in block[4] counts; a later control block without it sets the index back to -1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        transparentIndex = (block[1] & 1) ? block[4] : -1;
    // The remaining sub-blocks have to be read to the end, or the next record would be looked for
    // in the middle of this one.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

int squaredDistance(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

// The palette index of the screen's background colour, which belongs to the global map: with a
// local map it is added after the local colours, or the nearest of them stands in when the
// local map is full.
int backgroundIndex(const GifFileType* gif, Picture& picture, int colourCount) {
    const ColorMapObject* global = gif->SColorMap;
    const bool inGlobal = global && gif->SBackGroundColor < global->ColorCount;
    // Without a local map the picture uses the global palette, so the background index can be used
    // directly; index 0 serves when it is out of range.
    if (!gif->Image.ColorMap)
        return inGlobal ? gif->SBackGroundColor : 0;
    const uint32_t background = inGlobal ? rgbOf(global->Colors[gif->SBackGroundColor]) : 0;
    // A local map of 16 colours gets the background as entry 16, the first free one. If the global
    // map has no such colour, black is added.
    if (colourCount < 256) {
        picture.palette[colourCount] = background;
        return colourCount;
    }
    int nearest = 0;
    for (int i = 1; i < colourCount; ++i) {
        if (squaredDistance(picture.palette[i], background) <
            squaredDistance(picture.palette[nearest], background))
            nearest = i;
    }
    return nearest;
}

// The rows of an image in the order they are stored: interlaced images in four passes.
std::vector<int> storedRowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(height);
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    constexpr int Start[] = {0, 4, 2, 1};
    constexpr int Step[] = {8, 8, 4, 2};
    // For 10 rows the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9, so each row comes
    // exactly once.
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = Start[pass]; y < height; y += Step[pass])
            rows.push_back(y);
    }
    return rows;
}

// Decodes the image whose descriptor comes next onto the logical screen.
std::optional<Picture> readImage(GifFileType* gif, int transparentIndex) {
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return std::nullopt;
    const GifImageDesc& image = gif->Image;
    // An image's own colour map takes precedence over the global one; with neither, there are no
    // colours to decode to.
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map)
        return std::nullopt;
    Picture picture;
    picture.width = gif->SWidth;
    picture.height = gif->SHeight;
    const int colourCount = std::min(map->ColorCount, 256);
    for (int i = 0; i < colourCount; ++i)
        picture.palette[i] = rgbOf(map->Colors[i]);
    // Must follow the palette copy: the search for the nearest colour reads those entries, and a
    // free entry may be filled here.
    const int background = backgroundIndex(gif, picture, colourCount);
    picture.indices.assign(size_t(picture.width) * size_t(picture.height), uint8_t(background));
    if (image.Width <= 0 || image.Height <= 0)
        return picture;

    std::vector<GifPixelType> line(size_t(image.Width));
    for (const int y : storedRowOrder(image.Height, image.Interlace)) {
        if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR)
            return std::nullopt;
        const int top = image.Top + y;
        // Rows below the screen are still decoded, since the compressed data can only be read in
        // sequence, but they are not stored.
        if (top >= picture.height)
            continue;
        uint8_t* row = picture.indices.data() + size_t(top) * size_t(picture.width);
        // Clips at the right edge: an image 20 wide at left 10 on a screen 25 wide keeps 15
        // pixels. If it starts beyond the edge, the width is not positive and nothing is copied.
        const int width = std::min(image.Width, picture.width - image.Left);
        for (int x = 0; x < width; ++x) {
            // Transparent pixels show the screen's background.
            const int index = line[size_t(x)];
            // Pixel indices are never negative, so a transparentIndex of -1 matches none of them.
            row[image.Left + x] = uint8_t(index == transparentIndex ? background : index);
        }
    }
    return picture;
}

std::optional<Picture> decodeFirstImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    int error = 0;
    GifHandle gif(DGifOpen(&file, readFromFile, &error));
    if (!gif)
        return std::nullopt;
    // Checked before any pixel memory is reserved, as the screen size decides how much that is.
    if (gif->SWidth < 1 || gif->SHeight < 1 || gif->SWidth > LargestSize ||
        gif->SHeight > LargestSize)
        return std::nullopt;
    int transparentIndex = -1;
    // Extensions come before the image they apply to, so the transparent index is known when the
    // image is reached. A file that ends without an image is a failure.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return std::nullopt;
        switch (type) {
        case EXTENSION_RECORD_TYPE:
            if (!readExtension(gif.get(), transparentIndex))
                return std::nullopt;
            break;
        case IMAGE_DESC_RECORD_TYPE:
            return readImage(gif.get(), transparentIndex);
        default:
            return std::nullopt;
        }
    }
}

void putLittle16(QByteArray& out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putLittle32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// BITMAPFILEHEADER, BITMAPINFOHEADER and the 256-entry palette of an 8-bit bottom-up DIB.
QByteArray dibHeader(const Picture& picture, uint32_t rowBytes) {
    // These add up to 1078 bytes, which is also the offset of the pixels. A 640 by 480 picture has
    // 307200 pixel bytes and a file size of 308278.
    constexpr uint32_t HeadersAndPalette = 14 + 40 + 256 * 4;
    const uint32_t imageBytes = rowBytes * uint32_t(picture.height);
    QByteArray out;
    out.reserve(HeadersAndPalette);
    out.append("BM", 2);
    putLittle32(out, HeadersAndPalette + imageBytes);
    putLittle32(out, 0);
    putLittle32(out, HeadersAndPalette);
    putLittle32(out, 40);
    putLittle32(out, uint32_t(picture.width));
    // A positive height marks the rows as stored bottom-up, which writeDib has to match.
    putLittle32(out, uint32_t(picture.height));
    putLittle16(out, 1);
    putLittle16(out, 8);
    putLittle32(out, 0); // BI_RGB
    putLittle32(out, imageBytes);
    putLittle32(out, 2835); // 72 dots per inch
    putLittle32(out, 2835);
    putLittle32(out, 256);
    putLittle32(out, 0);
    for (const uint32_t rgb : picture.palette) {
        // Palette entries are stored as blue, green, red and a zero byte.
        out.append(char(rgb & 0xFF));
        out.append(char(rgb >> 8 & 0xFF));
        out.append(char(rgb >> 16 & 0xFF));
        out.append('\0');
    }
    return out;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped. A
        // signal is retried, while a result of 0 ends the loop instead of repeating forever.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

bool writeDib(int fd, const Picture& picture) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 8, and a width of 8 stays
    // 8.
    const uint32_t rowBytes = (uint32_t(picture.width) + 3) & ~3u;
    if (!writeAll(fd, dibHeader(picture, rowBytes)))
        return false;
    constexpr qsizetype ChunkBytes = 1 << 18;
    QByteArray chunk;
    // The size is tested after a row is added, so a chunk can pass the limit by up to one row.
    chunk.reserve(ChunkBytes + rowBytes);
    for (int y = picture.height - 1; y >= 0; --y) {
        const auto* row = picture.indices.data() + size_t(y) * size_t(picture.width);
        chunk.append(reinterpret_cast<const char*>(row), picture.width);
        chunk.append(qsizetype(rowBytes) - picture.width, '\0');
        // Rows 640 bytes wide go out 410 at a time; the test for y == 0 writes the rest, however
        // short.
        if (chunk.size() >= ChunkBytes || y == 0) {
            if (!writeAll(fd, chunk))
                return false;
            chunk.clear();
        }
    }
    return true;
}

} // namespace

int32_t GiflibGifLibrary::manyGifLoad(const QString& path, int16_t& width, int16_t& height) {
    // The picture before goes first, so that two decoded pictures are never held at once.
    current_.reset();
    // The largest screen needs about a gigabyte of indices, so running out of memory is treated as
    // a failed load.
    try {
        current_ = decodeFirstImage(path);
    } catch (const std::bad_alloc&) {
        current_.reset();
    }
    if (!current_)
        return 0;
    // Set only after success, so a failed load leaves the caller's values as they were.
    width = int16_t(current_->width);
    height = int16_t(current_->height);
    return 1;
}

int16_t GiflibGifLibrary::manyDibWrite(const QString& path) {
    if (!current_)
        return 0;
    // Never through a symbolic link, and never blocking on a FIFO planted at the path.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return 0;
    struct stat status {};
    // The status starts zeroed, so if fstat fails, S_ISREG is false both here and at the
    // truncation below.
    bool written = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    try {
        written = written && writeDib(fd, *current_);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    // A half-written picture is cut to nothing, which counts as no file.
    if (!written && S_ISREG(status.st_mode))
        (void)::ftruncate(fd, 0);
    // close stands first so that it runs even after a failed write; an error it reports also makes
    // the result 0.
    written = (::close(fd) == 0) && written;
    // The file holds the picture from here on; keeping it too would only add to the peak memory
    // of the cycle that loads the file next.
    current_.reset();
    return written ? 1 : 0;
}

} // namespace lumivue
