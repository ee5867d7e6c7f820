/*
 * Saves an environment variable, replaces it and puts it back on destruction, with an empty
 * optional meaning unset in both directions.
 */
#include "support/scoped_environment.h"

#include <QtGlobal>

namespace lumivue::test {

namespace {

void put(const QByteArray& name, const std::optional<QByteArray>& value) {
    if (value)
        qputenv(name.constData(), *value);
    else
        qunsetenv(name.constData());
}

} // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name,
                                                     std::optional<QByteArray> value)
    : name_(name) {
    // qgetenv returns an empty array for unset and empty variables alike; this test keeps them
    // apart.
    if (qEnvironmentVariableIsSet(name))
        old_ = qgetenv(name);
    put(name_, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    put(name_, old_);
}

} // namespace lumivue::test
