#pragma once
// The saver window: full screen, black, borderless; the show runs in it and its handlers turn
// input into a stop, a message prompt or nothing.
#include <QWidget>

namespace lumivue {

class App;
class PictureArea;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(App& app);
    ~Form2() override;

    PictureArea& Picture1() { return *picture1_; }
    PictureArea& Picture2() { return *picture2_; }

    // The common action of clicks, mouse buttons and keys.
    void InterruptShow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void Form_MouseMove(double x, double y);
    void areaChanged(const QRect& dirty, bool immediate);

    App& app_;
    PictureArea* picture1_;
    PictureArea* picture2_;
    double LastPointerX = 0;
    double LastPointerY = 0;
};

} // namespace lumivue
