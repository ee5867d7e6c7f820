// Temporary empty bodies so that the tree links while the subsystems are written; whoever
// implements one of them removes it from here, and the file once it is empty.
#include "app/program.h"
#include "app/run.h"
#include "app/saver_control.h"
#include "app/settings.h"
#include "app/sound_control.h"
#include "password/form1.h"
#include "password/stored_password.h"
#include "platform/ini.h"
#include "platform/real_platform.h"
#include "setup/setup_form.h"
#include "slideshow/catalogue.h"
#include "slideshow/file_list.h"
#include "slideshow/form2.h"
#include "slideshow/form3.h"
#include "slideshow/picture_area.h"
#include "slideshow/picture_loading.h"
#include "slideshow/slide_show.h"
#include "slideshow/transitions.h"
#include <cstdlib>

namespace lumivue {
namespace ini {
std::optional<QString> findValue(const QByteArray&, const QString&, const QString&) {
    return {};
}
QByteArray withValue(const QByteArray& t, const QString&, const QString&, const QString&) {
    return t;
}
uint16_t parseInt(const QString&) {
    return 0;
}
QString withoutTrailingBlanks(const QString& v) {
    return v;
}
} // namespace ini
struct RealPlatform::Services {};
RealPlatform::RealPlatform(const QString&) {}
RealPlatform::~RealPlatform() = default;
Platform& RealPlatform::platform() {
    std::abort();
}
} // namespace lumivue
