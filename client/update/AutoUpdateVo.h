#pragma once
// One file-list entry. Entries are shared: the same object moves from a CDN list into a
// local list once its file has been fetched. The save line is cached until a listed
// field changes.
#include <cstdint>
#include <optional>
#include <string>

class AutoUpdateVo {
public:
    static constexpr int32_t STATE_WAIT = 0, STATE_LOADING = 1, STATE_GIVEN_UP = 2, STATE_DONE = 3;
    /// isModel of a file needed before the game is entered.
    static constexpr int16_t MODEL_PRE_DOWNLOAD = 2;

    const std::string& path() const { return path_; }
    void setPath(std::string v) { path_ = std::move(v), _str.reset(); }
    /// The content md5 as listed; none when not listed.
    const std::optional<std::string>& md5() const { return md5_; }
    void setMd5(std::optional<std::string> v) { md5_ = std::move(v), _str.reset(); }
    /// Size in bytes (-1 in the shared empty entry).
    int64_t size() const { return size_; }
    void setSize(int64_t v) { size_ = v, _str.reset(); }
    int16_t isModel() const { return isModel_; }
    void setIsModel(int16_t v) { isModel_ = v, _str.reset(); }
    int16_t loadLv() const { return loadLv_; }
    void setLoadLv(int16_t v) { loadLv_ = v, _str.reset(); }
    const std::optional<std::string>& childrenPackageSign() const { return childrenPackageSign_; }
    void setChildrenPackageSign(std::optional<std::string> v) { childrenPackageSign_ = std::move(v), _str.reset(); }
    /// md5 is present and not empty.
    bool hasMd5() const { return md5_ && !md5_->empty(); }

    /// The save line path + "," + md5 + "\n".
    const std::string& genSaveStr();

    uint32_t loadErrNum = 0;
    float loadedProccess = 0;
    /// Background download state (STATE_*).
    int32_t state = STATE_WAIT;
    std::optional<std::string> errMsg;

private:
    std::optional<std::string> _str;
    std::string path_;
    std::optional<std::string> md5_;
    int64_t size_ = 0;
    int16_t isModel_ = 0;
    int16_t loadLv_ = 0;
    std::optional<std::string> childrenPackageSign_;
};
