#pragma once
// One file-list entry (path, md5, size). Only what the loader's local save reads is here.
#include <cstdint>
#include <optional>
#include <string>

class AutoUpdateVo {
public:
    const std::string& path() const { return path_; }
    void setPath(std::string v) { path_ = std::move(v); }
    const std::optional<std::string>& md5() const { return md5_; }
    void setMd5(std::optional<std::string> v) { md5_ = std::move(v); }
    int64_t size() const { return size_; }
    void setSize(int64_t v) { size_ = v; }
    bool hasMd5() const { return md5_ && !md5_->empty(); }

private:
    std::string path_;
    std::optional<std::string> md5_;
    int64_t size_ = -1;
};
