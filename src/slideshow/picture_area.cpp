#include "slideshow/picture_area.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace lumivue {

namespace {

// RGB32 is what the window's backing store holds, so painting it is a plain copy. The alpha of a
// 32-bit bitmap is dropped: a picture area shows a bitmap's colours as they are stored.
constexpr QImage::Format DisplayFormat = QImage::Format_RGB32;

// Identifies one version of a file: a rewritten file gets a new modification time (in
// nanoseconds) or a new inode.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const FileVersion& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileVersion> versionOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileVersion{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

// Every cycle loads its picture into both areas, one right after the other; a large bitmap
// takes long to decode, so the last decoded file is kept for as long as it is unchanged.
QImage decode(const QString& path) {
    static QString lastPath;
    static FileVersion lastVersion;
    static QImage lastPicture;
    const std::optional<FileVersion> version = versionOf(path);
    if (version && path == lastPath && *version == lastVersion)
        return lastPicture;
    // Let go of the previous picture first: two large pictures at once are the memory peak.
    lastPath.clear();
    lastPicture = QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return picture;
    picture.convertTo(DisplayFormat);
    lastPath = path;
    lastVersion = version.value_or(FileVersion{});
    lastPicture = picture;
    return picture;
}

} // namespace

PictureArea::PictureArea(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

void PictureArea::setLeft(int left) {
    if (left == rect_.x())
        return;
    const QRect old = rect_;
    rect_.moveLeft(left);
    markMoved(old);
}

void PictureArea::setTop(int top) {
    if (top == rect_.y())
        return;
    const QRect old = rect_;
    rect_.moveTop(top);
    markMoved(old);
}

void PictureArea::setSize(int width, int height) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    if (size == rect_.size())
        return;
    const QRect old = rect_;
    rect_.setSize(size);
    markMoved(old);
}

void PictureArea::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    if (!rect_.isEmpty())
        emit changed(rect_, false);
}

bool PictureArea::loadPicture(const QString& path) {
    if (path.isEmpty()) {
        clearPicture();
        return true;
    }
    QImage picture = decode(path);
    if (picture.isNull())
        return false;
    picture_ = std::move(picture);
    shown_.reset();
    markDirty(rect_);
    return true;
}

void PictureArea::clearPicture() {
    picture_ = QImage();
    shown_.reset();
    markDirty(rect_);
}

void PictureArea::setPictureFrom(const PictureArea& other) {
    picture_ = other.picture_;
    shown_.reset();
    markDirty(rect_);
}

void PictureArea::repaint() {
    if (visible_ && !rect_.isEmpty())
        emit changed(rect_, true);
}

QRegion PictureArea::visiblePicture() const {
    const QRegion picture(QRect(QPoint(0, 0), picture_.size()) & bounds());
    return shown_ ? picture & *shown_ : picture;
}

QImage PictureArea::image() const {
    return shown_ ? areaImage() : picture_;
}

QImage PictureArea::areaImage() const {
    QImage composed(rect_.size(), DisplayFormat);
    composed.fill(Qt::black);
    QPainter painter(&composed);
    for (const QRect& part : visiblePicture())
        painter.drawImage(part.topLeft(), picture_, part);
    return composed;
}

void PictureArea::draw(QPainter& painter, QRegion& uncovered) const {
    if (!visible_)
        return;
    const QRegion area = uncovered & rect_;
    if (area.isEmpty())
        return;
    const QRegion picture = area & visiblePicture().translated(rect_.topLeft());
    for (const QRect& part : picture)
        painter.drawImage(part.topLeft(), picture_, part.translated(-rect_.topLeft()));
    for (const QRect& black : area - picture)
        painter.fillRect(black, Qt::black);
    uncovered -= area;
}

void PictureArea::bitBlt(int x, int y, int width, int height, const PictureArea& source,
                         int sourceX, int sourceY, RasterOp op) {
    const QRect requested(x, y, width, height);
    emit blitted(requested, op);
    const QRect target = requested & bounds();
    if (target.isEmpty())
        return;
    const QPoint sourceOffset(sourceX - x, sourceY - y);
    if (op == RasterOp::Blackness || source.picture_.isNull())
        blacken(target);
    else if (sourceOffset.isNull() && canShare(source))
        revealFrom(source, target);
    else
        copyPixels(source, target, sourceOffset);
}

void PictureArea::blacken(const QRect& target) {
    if (picture_.isNull())
        return;
    const QRegion before = visiblePicture();
    shown_ = shown_.value_or(QRegion(bounds())) - target;
    markDirty((before & target).translated(rect_.topLeft()));
}

// Sharing the source's picture shows the same pixels as copying them, when this area shows
// nothing of another picture.
bool PictureArea::canShare(const PictureArea& source) const {
    if (&source == this)
        return false;
    return picture_.isNull() || picture_.cacheKey() == source.picture_.cacheKey() ||
           visiblePicture().isEmpty();
}

void PictureArea::revealFrom(const PictureArea& source, const QRect& target) {
    if (picture_.cacheKey() != source.picture_.cacheKey()) {
        picture_ = source.picture_;
        shown_ = QRegion();
    }
    const QRegion before = visiblePicture();
    const QRegion copied = source.visiblePicture() & target;
    shown_ = (shown_.value_or(QRegion(bounds())) - target) | copied;
    markDirty((visiblePicture() ^ before).translated(rect_.topLeft()));
}

// The general case: this area becomes an image of its own size and takes the pixels.
void PictureArea::copyPixels(const PictureArea& source, const QRect& target,
                             const QPoint& sourceOffset) {
    const QImage from = source.image();
    const QRegion readable = source.visiblePicture() & target.translated(sourceOffset);
    QImage canvas = areaImage();
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion copied = readable.translated(-sourceOffset);
    for (const QRect& black : QRegion(target) - copied)
        painter.fillRect(black, Qt::black);
    for (const QRect& part : readable)
        painter.drawImage(part.topLeft() - sourceOffset, from, part);
    painter.end();
    picture_ = std::move(canvas);
    shown_.reset();
    markDirty(target.translated(rect_.topLeft()));
}

void PictureArea::markDirty(const QRect& dirty) {
    if (visible_ && !dirty.isEmpty())
        emit changed(dirty, false);
}

void PictureArea::markDirty(const QRegion& dirty) {
    for (const QRect& part : dirty)
        markDirty(part);
}

// On a move the old place must turn black and the new one show the picture.
void PictureArea::markMoved(const QRect& old) {
    if (old.intersects(rect_)) {
        markDirty(old | rect_);
        return;
    }
    markDirty(old);
    markDirty(rect_);
}

} // namespace lumivue
