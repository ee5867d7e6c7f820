#pragma once
// A picture area of the saver window: a plain object with a position, a size, a visibility and a
// picture, drawn by its window (Form2) unscaled from its top-left corner on black. It holds no
// widget, so the show and its tests drive it without a screen.
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>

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
    // The picture of `other` (shared, not copied).
    void setPictureFrom(const PictureArea& other);
    bool hasPicture() const { return !picture_.isNull(); }
    // What the area shows: its picture with what block transfers drew over it.
    const QImage& image() const { return picture_; }

    // Copies (SrcCopy) or blackens (Blackness) the rectangle `width` x `height` at (x, y) of this
    // area's image from (sourceX, sourceY) of `source`'s image. Pixels outside the area are not
    // drawn; source pixels outside `source`'s area or picture count as black.
    void bitBlt(int x, int y, int width, int height, const PictureArea& source, int sourceX,
                int sourceY, RasterOp op);

    // Asks the window to draw the area now rather than at the next event.
    void repaint();

signals:
    // `dirty` is in the window's coordinates; `immediate` when a repaint was asked for.
    void changed(const QRect& dirty, bool immediate);
    // Every block transfer as it was asked for, in the area's coordinates.
    void blitted(const QRect& requested, RasterOp op);

private:
    // What the last block transfer left in the image, so that a transfer that only extends it
    // (a growing band) redraws just the new part.
    struct LastBlit {
        QRect target;
        QPoint sourceOffset;
        RasterOp op = RasterOp::SrcCopy;
        const PictureArea* source = nullptr;
        QRect sourceArea;
        qint64 sourceKey = 0;
        qint64 imageKey = 0;
    };

    void markDirty(const QRect& dirty);
    void markMoved(const QRect& old);
    // The picture as an image of exactly the area's size, made once when a transfer needs it.
    QImage& canvas();
    void transfer(const QRect& target, const PictureArea& source, const QPoint& sourceOffset,
                  RasterOp op);
    bool extendsLastBlit(const QRect& target, const PictureArea& source, const QPoint& sourceOffset,
                         RasterOp op) const;
    QRect sourceBounds() const;

    QRect rect_;
    bool visible_ = true;
    QImage picture_;
    LastBlit last_;
};

} // namespace lumivue
