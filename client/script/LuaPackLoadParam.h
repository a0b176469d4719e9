#pragma once
// The loader's result of a script pack or a script-held configuration file (file type 4),
// in one of three forms chosen by the url: a zip archive (".data": every file entry
// unzipped at once, keyed by its file name without folders, a later entry of the same name
// replacing an earlier one), one raw script file (".lua": the bytes kept) or a scrambled
// asset bundle of text assets (anything else: unscrambled, opened and all assets loaded).
//
// The archive is outside input: entry sizes are checked against what the archive says and
// against a cap, and a damaged archive (or bundle) sets the decode error, so the loader
// fails the load instead of caching a partial pack.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resources/LoadParam.h"

namespace engine {
class AssetBundle;
class Object;
}  // namespace engine

class LuaPackLoadParam : public LoadParam {
public:
    static constexpr int32_t KIND_ZIP = 1;
    static constexpr int32_t KIND_RAW = 2;
    static constexpr int32_t KIND_BUNDLE = 3;
    /// Largest total of unzipped bytes a pack may hold.
    static constexpr uint64_t MAX_UNZIPPED_BYTES = 256ull * 1024 * 1024;

    LuaPackLoadParam();
    ~LuaPackLoadParam() override;

    /// Decodes the pack from bytes in memory, by the form its url names.
    void initByBytes(const std::vector<uint8_t>& data) override;
    /// Decodes the downloaded bytes as initByBytes does.
    void _decodeRes(engine::WebRequest& www) override;
    /// The decode has finished (every form decodes within initByBytes).
    bool isDone() override;
    /// The result holds its content: bytes (raw), entries (zip) or a bundle with its assets.
    bool checkRes() override;
    /// Unloads the bundle with its objects and drops the content, then the base's release.
    void Destroy(bool removeAll) override;

    int32_t rtype = 0;
    std::shared_ptr<engine::AssetBundle> ab;

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    /// (entry file name, bytes) in archive order.
    const std::vector<std::pair<std::string, std::string>>& zipDic() const { return zipDic_; }
    const std::vector<std::shared_ptr<engine::Object>>& objects() const { return objects_; }

    /// Unzips `data` into (file name, bytes) pairs; false with `error` set for a damaged
    /// archive.
    static bool unzip(const std::vector<uint8_t>& data, std::vector<std::pair<std::string, std::string>>& out,
                      std::string& error);

private:
    void dropContent();

    std::vector<uint8_t> bytes_;
    bool hasBytes_ = false;
    std::vector<std::pair<std::string, std::string>> zipDic_;
    bool hasZip_ = false;
    std::vector<std::shared_ptr<engine::Object>> objects_;
};
