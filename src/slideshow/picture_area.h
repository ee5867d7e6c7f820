#pragma once
// A picture area of the saver window: a plain object with a position, a size, a visibility and a
// picture, drawn by its window (Form2) unscaled from its top-left corner on black. It holds no
// widget, so the show and its tests drive it without a screen.
#include <QImage>
#include <QObject>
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
    void setSize(int width, int height);
    void setVisible(bool visible);

    // Loads a BMP/DIB file as the picture. False when it cannot be loaded: the picture is kept.
    bool loadPicture(const QString& path);
    void clearPicture();
    // The picture of `other` (shared, not copied).
    void setPictureFrom(const PictureArea& other);
    bool hasPicture() const { return !picture_.isNull(); }
    // What the area shows: its picture with what block transfers drew over it.
    const QImage& image() const { return picture_; }

    // Copies (SrcCopy) or blackens (Blackness) the rectangle `width` x `height` at (x, y) of this
    // area's image from (sourceX, sourceY) of `source`'s image. Pixels outside the area are not
    // drawn.
    void bitBlt(int x, int y, int width, int height, const PictureArea& source, int sourceX,
                int sourceY, RasterOp op);

    // Asks the window to draw the area now rather than at the next event.
    void repaint();

signals:
    // `dirty` is in the window's coordinates; `immediate` when a repaint was asked for.
    void changed(const QRect& dirty, bool immediate);

private:
    void markDirty(const QRect& dirty);
    QRect rect_;
    bool visible_ = true;
    QImage picture_;
};

} // namespace lumivue
