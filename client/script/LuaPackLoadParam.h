#pragma once
// The loader's result of a script pack or a script-held configuration file (file type 4),
// in one of three forms chosen by the url: a zip archive (".data": every file entry
// unzipped at once, keyed by its file name without folders, a later entry of the same name
// replacing an earlier one), one raw script file (".lua": the bytes kept) or a scrambled
// asset bundle of text assets (anything else: unscrambled, then the bundle opens and all
// its assets load over later polls of isDone, as every bundle result does).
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
    /// Takes the bundle of a bundle download, else decodes the downloaded bytes as
    /// initByBytes does.
    void decodeFromWww(engine::WebRequest& www) override;
    void _decodeRes(engine::WebRequest& www) override;
    /// Zip and raw forms decode within initByBytes; the bundle form is done once its
    /// opening and then its asset load have finished.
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
    // Keeps an opened bundle (null: the opening failed) and starts loading its assets.
    void takeBundle(std::shared_ptr<engine::AssetBundle> bundle);

    std::vector<uint8_t> bytes_;
    bool hasBytes_ = false;
    std::vector<std::pair<std::string, std::string>> zipDic_;
    bool hasZip_ = false;
    std::vector<std::shared_ptr<engine::Object>> objects_;
};
