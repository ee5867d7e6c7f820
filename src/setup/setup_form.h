#pragma once
// The setup dialog, shown not modal with "/c".
#include <QDialog>

namespace lumivue {

class App;

class SetupForm : public QDialog {
    Q_OBJECT
public:
    explicit SetupForm(App& app);
    ~SetupForm() override;

private:
    App& app_;
};

} // namespace lumivue
