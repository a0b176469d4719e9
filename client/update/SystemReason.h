#pragma once
// The text a failed file operation adds to its message: ": " and the system's reason for the
// failure just seen (errno), or nothing when the system gave none. Set errno to 0 before the
// operation so that an older failure is not named.
#include <cerrno>
#include <string>
#include <system_error>

inline std::string systemReason() {
    const int err = errno;
    return err ? ": " + std::generic_category().message(err) : std::string();
}
