#pragma once
// A folder of its own for one test: made fresh under the system's temporary folder with a
// unique name (test cases run as separate processes in parallel, and the plain and the
// sanitizer builds may run at once), removed with everything in it when the object goes.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder from " + name);
        _path = name;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& part) const { return _path / part; }

private:
    std::filesystem::path _path;
};

}  // namespace testsupport
