#pragma once
// A parsed file list: path -> entry, with the lines' order.
//
// The text is kept unparsed until the entries are first asked for, then parsed once in
// line order and dropped. Lines are "path,md5" or, in package and CDN lists,
// "path,md5,size,isModel,loadLv". A damaged line (fewer than two fields, numbers that do
// not parse, a path that would leave the resource root) is skipped and logged; the rest
// of the list is kept. A path listed twice keeps its first place and its last entry.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "update/AutoUpdateVo.h"

class FileList {
public:
    using Map = std::unordered_map<std::string, std::shared_ptr<AutoUpdateVo>>;

    static constexpr int32_t INLAY = 0;
    static constexpr int32_t LOCAL = 1;
    static constexpr int32_t YUNKONG = 2;
    static constexpr int32_t SERVER = 3;
    /// Damaged lines logged one by one per parse; further ones only counted.
    static constexpr int32_t MAX_LOGGED_BAD_LINES = 10;

    /// This list's type; set before the first read of list().
    int32_t FileListType = 0;

    /// Stores a new text (none is ignored) and forgets any parsed entries.
    void setFileListStr(const std::optional<std::string>& str);
    void setFileListStr(std::string&& str);
    /// The entries, parsing the stored text on first use.
    const Map& list();
    /// The entry under the path, or null (parses first when needed).
    std::shared_ptr<AutoUpdateVo> find(const std::string& path);
    /// Parsed entries or an unparsed text are held.
    bool hasContent() const { return _list.has_value() || _allStr.has_value(); }
    /// Drops the text, the entries and the path order.
    void clearAll();
    /// Puts the entry under its path (appending a new path to the order); sets the change flag.
    void setAutoUpdateVo(const std::shared_ptr<AutoUpdateVo>& auv);
    /// Removes the entry under the path of `auv`, if any; sets the change flag then.
    void removeAutoUpdateVo(const AutoUpdateVo& auv);
    /// The save text: one "path,md5\n" line per path of the order. Does not parse.
    std::string genSaveString() const;
    /// The binary form: int32 count, then per entry path, md5 (int16-counted UTF-8), size,
    /// isModel, loadLv (int32). A size beyond int32 is written as -1 (logged).
    std::vector<uint8_t> genSaveData();
    /// Entries of a binary form in order; none for damaged bytes.
    static std::optional<std::vector<std::shared_ptr<AutoUpdateVo>>> readSaveData(std::span<const uint8_t> bytes);
    bool bChange() const { return _bChange; }
    void resetChange() { _bChange = false; }
    /// Paths in line order, then in order of addition.
    const std::vector<std::string>& getPathList() const { return pathList; }
    /// Lines skipped as damaged by the last parse.
    int32_t badLineCount() const { return badLines_; }
    /// The first of them as "line N (reason)"; empty when none was.
    const std::string& firstBadLine() const { return firstBadLine_; }
    /// Sum of the entries' sizes in bytes (parses first when needed).
    int64_t totalSize();

protected:
    void parse();

    std::optional<std::string> _allStr;
    std::optional<Map> _list;
    std::vector<std::string> pathList;
    bool _bChange = false;
    int32_t badLines_ = 0;
    std::string firstBadLine_;
};
