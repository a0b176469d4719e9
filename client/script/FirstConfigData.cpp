/*
 * Decodes the file list into rows kept in file order and answers queries by scanning them. The
 * list queries return copies, while getFileData returns a reference into fileList or to staticFcs,
 * which must not be held across a later decode.
 */
#include "script/FirstConfigData.h"

#include "net/ByteArray.h"

void FirstConfigData::decodeFromByteArray(ByteArray& by) {
    std::vector<FirstConfigStruct> rows;
    by.readString();
    const int32_t n = by.readInt32();
    for (int32_t i = 0; i < n; ++i) {
        FirstConfigStruct row;
        row.fileName = by.readString();
        // The bytes hold sort before type, the reverse of the struct's member order.
        row.sort = by.readInt16();
        row.type = by.readInt16();
        rows.push_back(std::move(row));
    }
    fileList = std::move(rows);
    // Members initialise as fileName, type, sort, so -1 lands in sort, a value that neither phase
    // query selects.
    staticFcs = FirstConfigStruct{std::string(), 0, -1};
}

namespace {
template <class Pred>
std::vector<FirstConfigStruct> rowsWhere(const std::vector<FirstConfigStruct>& all, Pred pred) {
    std::vector<FirstConfigStruct> out;
    for (const auto& r : all)
        if (pred(r)) out.push_back(r);
    return out;
}
}  // namespace

std::vector<FirstConfigStruct> FirstConfigData::getFirstFileList() const {
    return rowsWhere(fileList, [](const FirstConfigStruct& r) { return r.sort == 1; });
}

std::vector<FirstConfigStruct> FirstConfigData::getSecondFileList() const {
    return rowsWhere(fileList, [](const FirstConfigStruct& r) { return r.sort == 2; });
}

std::vector<FirstConfigStruct> FirstConfigData::getOneTypeList() const {
    return rowsWhere(fileList, [](const FirstConfigStruct& r) { return r.type == 1; });
}

const FirstConfigStruct& FirstConfigData::getFileData(const std::string& fileName) const {
    for (const auto& r : fileList)
        if (r.fileName == fileName) return r;
    return staticFcs;
}
