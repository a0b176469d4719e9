#pragma once
// The decoded list "first": every configuration file with its kind and phase, in file order.
#include <string>
#include <vector>

#include "script/FirstConfigStruct.h"
#include "script/IConfigDataBase.h"

class FirstConfigData : public IConfigDataBase {
public:
    void decodeFromByteArray(ByteArray& by) override;

    /// The rows with sort 1, in file order.
    std::vector<FirstConfigStruct> getFirstFileList() const;
    /// The rows with sort 2, in file order.
    std::vector<FirstConfigStruct> getSecondFileList() const;
    /// The rows with type 1, in file order.
    std::vector<FirstConfigStruct> getOneTypeList() const;
    /// The first row of that file name, else staticFcs (empty name, type 0, sort -1).
    const FirstConfigStruct& getFileData(const std::string& fileName) const;

    std::vector<FirstConfigStruct> fileList;
    FirstConfigStruct staticFcs{std::string(), 0, -1};
};
