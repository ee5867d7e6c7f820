#pragma once
// Sets or removes an environment variable for the life of the object, then restores it.
#include <QByteArray>
#include <optional>

namespace lumivue::test {

class ScopedEnvironmentVariable {
public:
    // A missing `value` removes the variable.
    ScopedEnvironmentVariable(const char* name, std::optional<QByteArray> value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> old_;
};

} // namespace lumivue::test
