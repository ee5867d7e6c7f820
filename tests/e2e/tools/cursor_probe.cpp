// Probes of the X server's input state for the end-to-end tests.
//   cursor_probe        prints "hidden" when the current cursor image is fully transparent,
//                       else "visible", followed by the cursor's size.
//   cursor_probe grabs  prints "keyboard grabbed|free pointer grabbed|free": whether another
//                       client holds the keyboard or the pointer grab.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>
#include <cstring>

namespace {

int printCursor(Display* display) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fprintf(stderr, "no cursor image\n");
        return 2;
    }
    bool visible = false;
    for (int i = 0; i < image->width * image->height; ++i)
        visible = visible || (image->pixels[i] >> 24) != 0;
    std::printf("%s %dx%d\n", visible ? "visible" : "hidden", image->width, image->height);
    XFree(image);
    return 0;
}

// A grab of our own fails with AlreadyGrabbed exactly when another client holds it; ours is
// released at once.
int printGrabs(Display* display) {
    const Window root = DefaultRootWindow(display);
    const int keyboard =
        XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    if (keyboard == GrabSuccess)
        XUngrabKeyboard(display, CurrentTime);
    const int pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync,
                                     GrabModeAsync, None, None, CurrentTime);
    if (pointer == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    std::printf("keyboard %s pointer %s\n", keyboard == AlreadyGrabbed ? "grabbed" : "free",
                pointer == AlreadyGrabbed ? "grabbed" : "free");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
    const bool grabs = argc > 1 && std::strcmp(argv[1], "grabs") == 0;
    const int result = grabs ? printGrabs(display) : printCursor(display);
    XCloseDisplay(display);
    return result;
}
