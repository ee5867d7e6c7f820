#include "slideshow/form2.h"

#include "app/app.h"
#include "app/saver_control.h"
#include "password/form1.h"
#include "slideshow/picture_area.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace lumivue {

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

double TwipsPerPixelX(const QWidget& window) {
    return TwipsPerInch / window.logicalDpiX();
}

double TwipsPerPixelY(const QWidget& window) {
    return TwipsPerInch / window.logicalDpiY();
}

Form2::Form2(App& app)
    : QWidget(nullptr, SaverWindowFlags), app_(app),
      picture1_(new PictureArea(QStringLiteral("Picture1"), this)),
      picture2_(new PictureArea(QStringLiteral("Picture2"), this)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // paintEvent covers every dirty pixel itself: the picture, and black around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    picture1_->setVisible(false);
    connect(picture1_, &PictureArea::changed, this, &Form2::areaChanged);
    connect(picture2_, &PictureArea::changed, this, &Form2::areaChanged);
    Form_Load();
}

Form2::~Form2() = default;

void Form2::Form_Load() {
    setGeometry(app_.form1().geometry());
}

void Form2::showSaverWindow() {
    show();
    raise();
    activateWindow();
    Form_Activate();
}

void Form2::Form_Activate() {
    app_.platform.systemModal.setSysModalWindow(this);
}

void Form2::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Form2::InterruptShow() {
    // With Quillbox on, OfferMessage and then a new show come first; until that prompt exists
    // the saver stops either way.
    StopSaver(app_);
}

// Every key first goes through the key-down rule; a key that types a character and that the
// rule left alone then raises the key press. Alt combinations are menu keys and type nothing.
void Form2::keyPressEvent(QKeyEvent* event) {
    if (Form_KeyDown(event->key(), event->modifiers()))
        return;
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::AltModifier))
        Form_KeyPress();
}

bool Form2::Form_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (app_.settings().Quillbox != 1) {
        InterruptShow();
        return true;
    }
    if (key == Qt::Key_F12 && (shift & Qt::AltModifier)) {
        StopSaver(app_);
        return true;
    }
    return false;
}

void Form2::Form_KeyPress() {
    InterruptShow();
}

// A button on the background or on Picture2: the picture area is part of this window.
void Form2::mousePressEvent(QMouseEvent*) {
    InterruptShow();
}

// Motion over Picture2 takes the same test as motion over the background: a moved mouse wakes
// the saver wherever the pointer is.
void Form2::mouseMoveEvent(QMouseEvent* event) {
    Form_MouseMove(event->position().x(), event->position().y());
}

void Form2::Form_MouseMove(double x, double y) {
    if (LastPointerX == 0 || LastPointerY == 0) {
        LastPointerX = x;
        LastPointerY = y;
    }
    if (std::abs(LastPointerX - x) > 2 * TwipsPerPixelX(*this) ||
        std::abs(LastPointerY - y) > 2 * TwipsPerPixelY(*this)) {
        LastPointerX = 0;
        LastPointerY = 0;
        // With Quillbox on, OfferMessage goes here instead; until that prompt exists the saver
        // stops either way.
        StopSaver(app_);
        return;
    }
    LastPointerX = x;
    LastPointerY = y;
}

// Tab must reach the key handlers like every other key; there is no child to move the focus to.
bool Form2::focusNextPrevChild(bool) {
    return false;
}

void Form2::areaChanged(const QRect& dirty, bool immediate) {
    const QRect inside = dirty & rect();
    if (inside.isEmpty())
        return;
    if (immediate)
        repaint(inside); // also paints what earlier changes left dirty
    else
        update(inside);
}

void Form2::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRegion uncovered = event->region();
    picture2_->draw(painter, uncovered);
    picture1_->draw(painter, uncovered);
    for (const QRect& rest : uncovered)
        painter.fillRect(rest, Qt::black);
}

} // namespace lumivue
