#pragma once
// Keeps one window of ours above all others with all keyboard and pointer input.
class QWidget;

namespace lumivue {

class SystemModal {
public:
    virtual ~SystemModal() = default;
    // Raises `window` and moves the keyboard and pointer grabs to it, retrying in the background
    // until the grabs succeed. When the window goes away the grabs fall back to the last cover.
    virtual void setSysModalWindow(QWidget* window) = 0;
    // Windows that cover the screens for the whole run; they hold the grabs between modal windows.
    virtual void addCover(QWidget* window) = 0;
};

} // namespace lumivue
