#pragma once
// Builds the real platform and runs the program; all that main() does.
#include <QObject>

namespace lumivue {

// Gives message boxes and input boxes that are shown without a title the module name.
class UntitledBoxCaption : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

int runLumivue(int argc, char** argv);

} // namespace lumivue
