/*
 * Builds the Qt application, the platform and the App in turn, then hands control to Main, whose
 * result becomes the return value. An application-wide event filter gives untitled boxes their
 * caption as they appear.
 */
#include "app/run.h"

#include "app/app.h"
#include "app/program.h"
#include "platform/real_platform.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace lumivue {

namespace {

// The arguments as started, before Qt takes the ones it knows (such as -display).
QString joinArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments.join(QLatin1Char(' '));
}

} // namespace

bool UntitledBoxCaption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        auto* box = qobject_cast<QWidget*>(watched);
        const bool isBox =
            qobject_cast<QMessageBox*>(watched) || qobject_cast<QInputDialog*>(watched);
        if (isBox && box->isWindow() && box->windowTitle().isEmpty())
            box->setWindowTitle(ModuleName);
    }
    // False lets the show event continue to the box.
    return false;
}

int runLumivue(int argc, char** argv) {
    const QString commandLine = joinArguments(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumivue"));
    UntitledBoxCaption caption;
    application.installEventFilter(&caption);
    // Locals are destroyed in reverse order, so App and its windows go before the platform that
    // App refers to, and before QApplication, which must outlive every widget.
    RealPlatform realPlatform(commandLine);
    App app(realPlatform.platform());
    return Main(app);
}

} // namespace lumivue
