#include "slideshow/picture_area.h"

#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace lumivue {

namespace {

// RGB32 is what the window's backing store holds, so painting it is a plain copy. The alpha of a
// 32-bit bitmap is dropped: a picture area shows a bitmap's colours as they are stored.
constexpr QImage::Format DisplayFormat = QImage::Format_RGB32;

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
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    picture.convertTo(DisplayFormat);
    picture_ = std::move(picture);
    markDirty(rect_);
    return true;
}

void PictureArea::clearPicture() {
    picture_ = QImage();
    markDirty(rect_);
}

void PictureArea::setPictureFrom(const PictureArea& other) {
    picture_ = other.picture_;
    markDirty(rect_);
}

void PictureArea::repaint() {
    if (visible_ && !rect_.isEmpty())
        emit changed(rect_, true);
}

void PictureArea::bitBlt(int x, int y, int width, int height, const PictureArea& source,
                         int sourceX, int sourceY, RasterOp op) {
    const QRect requested(x, y, width, height);
    emit blitted(requested, op);
    const QRect target = requested & QRect(0, 0, rect_.width(), rect_.height());
    if (target.isEmpty())
        return;
    const QPoint sourceOffset(sourceX - x, sourceY - y);
    QRegion todo(target);
    if (extendsLastBlit(target, source, sourceOffset, op))
        todo -= last_.target;
    for (const QRect& part : todo)
        transfer(part, source, sourceOffset, op);
    last_ = {target,
             sourceOffset,
             op,
             &source,
             source.sourceBounds(),
             source.picture_.cacheKey(),
             picture_.cacheKey()};
}

// The part of the last transfer's rectangle that lies inside this one already holds what this
// transfer would put there, as long as neither image changed since (their cache keys change with
// every write) and the same pixels are copied from the same place.
bool PictureArea::extendsLastBlit(const QRect& target, const PictureArea& source,
                                  const QPoint& sourceOffset, RasterOp op) const {
    if (last_.target.isEmpty() || op != last_.op || !target.contains(last_.target))
        return false;
    if (picture_.cacheKey() != last_.imageKey || picture_.size() != rect_.size())
        return false;
    if (op == RasterOp::Blackness)
        return true;
    return &source == last_.source && &source != this && sourceOffset == last_.sourceOffset &&
           source.picture_.cacheKey() == last_.sourceKey &&
           source.sourceBounds() == last_.sourceArea;
}

void PictureArea::transfer(const QRect& target, const PictureArea& source,
                           const QPoint& sourceOffset, RasterOp op) {
    // A copy onto itself reads the pixels as they were before the copy.
    const QImage from = &source == this ? picture_.copy() : source.picture_;
    const QRect readable = target.translated(sourceOffset) & source.sourceBounds();
    QImage& image = canvas();
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (op == RasterOp::Blackness || readable.isEmpty()) {
        painter.fillRect(target, Qt::black);
    } else {
        const QRect copied = readable.translated(-sourceOffset);
        for (const QRect& outside : QRegion(target) - copied)
            painter.fillRect(outside, Qt::black);
        painter.drawImage(copied.topLeft(), from, readable);
    }
    painter.end();
    markDirty(target.translated(rect_.topLeft()));
}

QRect PictureArea::sourceBounds() const {
    return QRect(QPoint(0, 0), picture_.size()) & QRect(0, 0, rect_.width(), rect_.height());
}

QImage& PictureArea::canvas() {
    if (picture_.size() == rect_.size() && picture_.format() == DisplayFormat)
        return picture_;
    QImage canvas(rect_.size(), DisplayFormat);
    canvas.fill(Qt::black);
    if (!picture_.isNull()) {
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = std::move(canvas);
    return picture_;
}

void PictureArea::markDirty(const QRect& dirty) {
    if (visible_ && !dirty.isEmpty())
        emit changed(dirty, false);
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
