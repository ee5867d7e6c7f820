// Prints "hidden" when the X server's current cursor image is fully transparent, else "visible".
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open display\n");
        return 2;
    }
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
    XCloseDisplay(display);
    return 0;
}
