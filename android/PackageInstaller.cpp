#include "android/PackageInstaller.h"

#include "engine/Singletons.h"

namespace android {

namespace {
struct InstallRequests {
    std::vector<std::string> paths;
};
}  // namespace

void PackageInstaller::requestInstall(const std::string& packagePath) { requests().push_back(packagePath); }
std::vector<std::string>& PackageInstaller::requests() { return engine::Singletons::get<InstallRequests>().paths; }

}  // namespace android
