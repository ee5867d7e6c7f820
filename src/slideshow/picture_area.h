#pragma once
// A picture area of the saver window: a plain object with a position, a size, a visibility and a
// picture, drawn by its window (Form2) unscaled from its top-left corner on black. It holds no
// widget, so the show and its tests drive it without a screen.
#include <QImage>
#include <QObject>

class QPainter;
#include <QRect>
#include <QRegion>
#include <optional>

namespace lumivue {

enum class RasterOp { SrcCopy, Blackness };

class PictureArea : public QObject {
    Q_OBJECT
public:
    explicit PictureArea(const QString& name, QObject* parent = nullptr);

    int left() const { return rect_.x(); }
    int top() const { return rect_.y(); }
    int width() const { return rect_.width(); }
    int height() const { return rect_.height(); }
    QRect geometry() const { return rect_; }
    bool isVisible() const { return visible_; }

    void setLeft(int left);
    void setTop(int top);
    // Negative sizes count as 0.
    void setSize(int width, int height);
    void setVisible(bool visible);

    // Loads a BMP/DIB file as the picture, its format told by its content, not its name. An
    // empty path loads the empty picture. False when the file cannot be loaded: the picture is
    // kept.
    bool loadPicture(const QString& path);
    void clearPicture();
    // The picture of `other` (shared, not copied), whole, without what block transfers drew
    // over it.
    void setPictureFrom(const PictureArea& other);
    bool hasPicture() const { return !picture_.isNull(); }
    // What the area shows: its picture with what block transfers drew over it.
    QImage image() const;

    // Copies (SrcCopy) or blackens (Blackness) the rectangle `width` x `height` at (x, y) of this
    // area's image from (sourceX, sourceY) of `source`'s image. Pixels outside the area are not
    // drawn; source pixels outside `source`'s area or picture count as black.
    void bitBlt(int x, int y, int width, int height, const PictureArea& source, int sourceX,
                int sourceY, RasterOp op);

    // Asks the window to draw the area now rather than at the next event.
    void repaint();

    // Draws the area (its picture unscaled from its top-left, black where it has none) inside
    // `uncovered`, in the window's coordinates, and takes the area out of `uncovered`.
    void draw(QPainter& painter, QRegion& uncovered) const;

signals:
    // `dirty` is in the window's coordinates; `immediate` when a repaint was asked for.
    void changed(const QRect& dirty, bool immediate);
    // Every block transfer as it was asked for, in the area's coordinates.
    void blitted(const QRect& requested, RasterOp op);

private:
    void markDirty(const QRect& dirty);
    void markDirty(const QRegion& dirty);
    void markMoved(const QRect& old);
    QRect bounds() const { return QRect(QPoint(0, 0), rect_.size()); }
    // The part of the area that shows picture pixels, in the area's coordinates.
    QRegion visiblePicture() const;
    // What the area shows as an image of exactly its size.
    QImage areaImage() const;
    void blacken(const QRect& target);
    bool canShare(const PictureArea& source) const;
    void revealFrom(const PictureArea& source, const QRect& target);
    void copyPixels(const PictureArea& source, const QRect& target, const QPoint& sourceOffset);

    QRect rect_;
    bool visible_ = true;
    QImage picture_;
    // Where the picture shows, in the area's coordinates; elsewhere the area is black. Block
    // transfers of a shared picture only change this region, so revealing or wiping a large
    // picture copies no pixels and holds no second image. Unset: the whole picture shows.
    std::optional<QRegion> shown_;
};

} // namespace lumivue
