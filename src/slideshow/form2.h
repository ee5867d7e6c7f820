#pragma once
// The saver window: full screen, black, borderless; the show runs in it and its handlers turn
// input into a stop, a message prompt or nothing.
#include <QWidget>

namespace lumivue {

class App;
class PictureArea;

// The flags of the saver's full-screen windows: no frame, above other windows, and placed by us
// rather than by a window manager.
inline constexpr Qt::WindowFlags SaverWindowFlags =
    Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;

// Twips per pixel of a window's screen: 1440 over its logical resolution (15 at 96 dpi).
double TwipsPerPixelX(const QWidget& window);
double TwipsPerPixelY(const QWidget& window);

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(App& app);
    ~Form2() override;

    PictureArea& Picture1() { return *picture1_; }
    PictureArea& Picture2() { return *picture2_; }

    // Shows the window over the whole screen, raised and active. A window that bypasses the
    // window manager is not always activated by the platform, so the activation handler runs
    // here as well.
    void showSaverWindow();

    // The common action of clicks, mouse buttons and keys.
    void InterruptShow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Form_Load();
    void Form_Activate();
    // True when the key has been dealt with and raises no key press.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Form_KeyPress();
    void Form_MouseMove(double x, double y);
    void areaChanged(const QRect& dirty, bool immediate);

    App& app_;
    PictureArea* picture1_;
    PictureArea* picture2_;
    double LastPointerX = 0;
    double LastPointerY = 0;
};

} // namespace lumivue
