#include "setup/setup_form.h"

#include "app/app.h"

namespace lumivue {

// Only the caption for now; the controls come with the dialog's own work.
SetupForm::SetupForm(App& app) : app_(app) {
    setWindowTitle(app_.state.ProgramTitle + QStringLiteral(" Setup Screen"));
    // Closing the dialog (Cancel) ends the program at once, without the shutdown steps.
    connect(this, &QDialog::finished, this, [this] { app_.requestEnd(ExitProperEnd); });
}

SetupForm::~SetupForm() = default;

} // namespace lumivue
