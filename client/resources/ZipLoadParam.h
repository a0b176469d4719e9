#pragma once
// The result of zip archives (code 17): every file entry unpacked whole within the decode,
// stored under its file name (the part after the last separator; a later entry of the
// same name replaces an earlier one). A damaged archive fails the load.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "resources/LoadParam.h"

class ZipLoadParam : public LoadParam {
public:
    /// Largest total of unpacked bytes accepted (1 GiB).
    static constexpr uint64_t MAX_UNPACKED = 1ull << 30;

    bool checkRes() override { return _zipDic != nullptr; }
    void _decodeRes(engine::WebRequest& www) override;
    void Destroy(bool removeAll) override;

    const std::map<std::string, std::vector<uint8_t>>* zipDic() const { return _zipDic.get(); }
    /// The entry of the file name after the last "/" of `path`; null when missing.
    const std::vector<uint8_t>* getZipByte(const std::string& path) const;
    /// Unpacks an archive in memory; false with `error` set when it is damaged.
    static bool unpack(const std::vector<uint8_t>& bytes, std::map<std::string, std::vector<uint8_t>>& out,
                       std::string& error);

private:
    std::unique_ptr<std::map<std::string, std::vector<uint8_t>>> _zipDic;
};
