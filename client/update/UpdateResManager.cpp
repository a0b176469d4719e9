#include "update/UpdateResManager.h"

#include <filesystem>
#include <fstream>

#include "core/LogManager.h"
#include "update/AutoUpdateVo.h"
#include "update/UrlManager.h"

bool UpdateResManager::SetVoLoadOver(const std::shared_ptr<AutoUpdateVo>& vo, const std::vector<uint8_t>& bytes,
                                     int32_t type) {
    if (!vo || vo->path().empty() || !UrlManager::isSafeResPath(vo->path())) return false;
    std::string path = type == 4 ? UrlManager::getSingleSerRootPath(vo->path())
                                 : UrlManager::ResourcesRootPath() + vo->path();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        LogManager::LogError("SetVoLoadOver cannot write " + path, false);
        return false;
    }
    return true;
}
