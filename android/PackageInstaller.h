#pragma once
// Stands for the phone's package installer: a request to install a package file is
// recorded (nothing installs here).
#include <string>
#include <vector>

namespace android {

class PackageInstaller {
public:
    /// Asks the system to open the package file for installation.
    static void requestInstall(const std::string& packagePath);
    static std::vector<std::string>& requests();
};

}  // namespace android
