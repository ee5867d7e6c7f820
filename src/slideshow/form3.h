#pragma once
// The backdrop: black windows without controls covering every screen for the whole saver run.
// Its inner size is the primary screen's size.
#include <QWidget>
#include <memory>
#include <vector>

class QScreen;

namespace lumivue {

class App;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(App& app);
    ~Form3() override;
    // Shows the backdrop on the primary screen and a black cover on every other screen, and
    // covers screens that are added later as well.
    void showBackdrop();

private:
    void Form_Load();
    void Form_Activate();
    void coverScreen(QScreen* screen);

    App& app_;
    bool covering_ = false;
    std::vector<std::unique_ptr<QWidget>> otherScreens_;
};

} // namespace lumivue
