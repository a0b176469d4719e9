/*
 * Keeps a list text until someone needs its entries, then turns it into a map plus a path order
 * and drops the text. The map answers lookups, while pathList alone holds the order, so both
 * writers walk pathList and look each path up; additions and removals must change the two
 * together. Reading through list(), find(), genSaveData() or totalSize() triggers parse(), whereas
 * genSaveString() and removeAutoUpdateVo() work only on entries already parsed. Damaged input
 * lines are counted and logged on the way without ending the parse.
 */
#include "update/FileList.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>

#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "net/ByteArray.h"
#include "net/WriteByteArray.h"
#include "update/UrlManager.h"

namespace {
// The binary form stores texts with an int16 byte count.
constexpr size_t kMaxStringBytes = 32767;

constexpr size_t kShownLineChars = 120;

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts a number only when the whole trimmed field is one: "12x", an empty field and a value too
// large for T all fail, so "40000" is refused for an int16_t.
template <class T>
bool parseInt(std::string_view s, T& out) {
    s = trimSpaces(s);
    // from_chars takes a leading '-' but no '+', so the plus sign is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Tallies the damaged lines of one parse straight into the list's own fields through references,
// so it must not outlive that list. Making one resets both fields, which keeps the figures of an
// earlier parse from adding up.
class BadLineLog {
public:
    BadLineLog(int32_t& count, std::string& first) : count_(count), first_(first) {
        count_ = 0;
        first_.clear();
    }
    // The total is written when the parse ends, and only if lines went unlogged: 12 damaged lines
    // give ten single messages and then this one, while exactly 10 give no total.
    ~BadLineLog() {
        if (count_ > FileList::MAX_LOGGED_BAD_LINES)
            LogManager::LogError("FileList: " + std::to_string(count_) + " damaged lines skipped in all", false);
    }
    void add(size_t lineNo, std::string_view line, const char* why) {
        if (count_ == 0) first_ = "line " + std::to_string(lineNo) + " (" + why + ")";
        // The count rises before the limit is tested, so lines past the limit are still counted.
        if (++count_ > FileList::MAX_LOGGED_BAD_LINES) return;
        std::string shown(line.substr(0, kShownLineChars));
        LogManager::LogError("FileList: skipped damaged line " + std::to_string(lineNo) + " (" + why + "): " + shown,
                             false);
    }

private:
    int32_t& count_;
    std::string& first_;
};
}  // namespace

void FileList::setFileListStr(const std::optional<std::string>& str) {
    if (!str) return;
    // The temporary string selects the rvalue overload. Passing *str directly would convert it
    // back to an optional and call this same method without end.
    setFileListStr(std::string(*str));
}

void FileList::setFileListStr(std::string&& str) {
    _allStr = std::move(str);
    _list.reset();
    pathList.clear();
}

void FileList::clearAll() {
    _allStr.reset();
    _list.reset();
    pathList.clear();
}

// The reference stays usable until the next setFileListStr() or clearAll(), which destroy the map.
const FileList::Map& FileList::list() {
    if (!_list) parse();
    return *_list;
}

std::shared_ptr<AutoUpdateVo> FileList::find(const std::string& path) {
    const auto& m = list();
    auto it = m.find(path);
    return it == m.end() ? nullptr : it->second;
}

void FileList::parse() {
    Map map;
    std::vector<std::string> order;
    BadLineLog bad(badLines_, firstBadLine_);
    std::string_view text = _allStr ? std::string_view(*_allStr) : std::string_view();
    if (FileListType == LOCAL) {
        // A local text loses whatever stands before its first '/', while the slash itself stays:
        // "ab/c,m" is read as "/c,m".
        size_t slash = text.find('/');
        if (slash != std::string_view::npos && slash >= 1) text.remove_prefix(slash);
    }
    // One more than the newlines, as the last line may lack one. This is an upper bound on the
    // entries, so neither container has to grow while parsing.
    const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    map.reserve(lineCount);
    order.reserve(lineCount);
    // Lives outside the loop because the line and field views may point into it; they hold until
    // the next line containing '\r' rewrites it.
    std::string stripped;
    std::string_view fields[6];
    size_t lineNo = 0;
    // The last line sets start to size + 1, which ends the loop. A text ending in '\n' therefore
    // yields one more, empty line, which is skipped; blank lines still count in the line numbers.
    for (size_t start = 0; start <= text.size();) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (line.find('\r') != std::string_view::npos) {
            stripped.clear();
            for (char c : line)
                if (c != '\r') stripped += c;
            line = stripped;
        }
        if (line.empty()) continue;
        // n counts all fields, though only the first six are stored, so a line with seven fields
        // is not mistaken for one with five.
        size_t n = 0;
        for (size_t p = 0;;) {
            size_t comma = line.find(',', p);
            std::string_view f = line.substr(p, comma == std::string_view::npos ? std::string_view::npos : comma - p);
            if (n < 6) fields[n] = f;
            ++n;
            if (comma == std::string_view::npos) break;
            p = comma + 1;
        }
        if (n < 2) {
            bad.add(lineNo, line, "fewer than two fields");
            continue;
        }
        if (const char* why = UrlManager::resPathProblem(fields[0])) {
            bad.add(lineNo, line, why);
            continue;
        }
        auto vo = std::make_shared<AutoUpdateVo>();
        vo->setPath(std::string(fields[0]));
        vo->setMd5(std::string(fields[1]));
        // The numbers are read only from a line of exactly five fields. With another count, or in
        // a local list, the entry gets just its path and md5.
        if (FileListType != LOCAL && n == 5) {
            int64_t size = 0;
            int16_t isModel = 0, loadLv = 0;
            // A size is a 32-bit number, -1 included; a larger positive one is kept as well
            // so that byte totals over big files stay right.
            if (!parseInt(fields[2], size) || size < INT32_MIN || !parseInt(fields[3], isModel) ||
                !parseInt(fields[4], loadLv)) {
                bad.add(lineNo, line, "size, isModel or loadLv is not a number");
                continue;
            }
            vo->setSize(size);
            vo->setIsModel(isModel);
            vo->setLoadLv(loadLv);
        }
        // try_emplace leaves an existing entry alone, so `added` tells a new path from a repeated
        // one. A repeat replaces the entry but adds nothing to the order, which keeps each path in
        // it once.
        auto [it, added] = map.try_emplace(vo->path(), vo);
        if (added)
            order.push_back(vo->path());
        else
            it->second = std::move(vo);
    }
    _list = std::move(map);
    pathList = std::move(order);
    // Dropped last, because the views used above point into this text.
    _allStr.reset();
}

void FileList::setAutoUpdateVo(const std::shared_ptr<AutoUpdateVo>& auv) {
    if (!auv) return;
    // Parses a pending text first; otherwise there would be no map to insert into, and the text's
    // own entries would be missing.
    list();
    auto [it, added] = _list->try_emplace(auv->path(), auv);
    if (added)
        pathList.push_back(auv->path());
    else
        it->second = auv;
    _bChange = true;
}

void FileList::removeAutoUpdateVo(const AutoUpdateVo& auv) {
    if (!_list) return;
    auto it = _list->find(auv.path());
    if (it == _list->end()) return;
    _bChange = true;
    for (auto p = pathList.begin(); p != pathList.end(); ++p) {
        if (*p == auv.path()) {
            pathList.erase(p);
            break;
        }
    }
    // Erased last: `auv` may be the very entry the map holds, and its path is still compared in
    // the loop above.
    _list->erase(it);
}

std::string FileList::genSaveString() const {
    std::string out;
    if (!_list) return out;
    // One lookup per path; the text is sized once before it is joined.
    std::vector<const std::string*> lines;
    lines.reserve(pathList.size());
    size_t size = 0;
    for (const auto& path : pathList) {
        if (path.empty()) continue;
        auto it = _list->find(path);
        if (it == _list->end()) continue;
        // Only the address is kept, so the entries must stay unchanged until the lines are joined
        // below.
        lines.push_back(&it->second->genSaveStr());
        size += lines.back()->size();
    }
    out.reserve(size);
    for (const std::string* line : lines) out += *line;
    return out;
}

// Works in two passes because the count is written first: entries too long for the format are
// dropped before counting. Three paths, one of them 40000 bytes long, give a count of 2.
std::vector<uint8_t> FileList::genSaveData() {
    list();
    std::vector<const AutoUpdateVo*> entries;
    entries.reserve(pathList.size());
    for (const auto& path : pathList) {
        auto it = _list->find(path);
        if (it == _list->end()) continue;
        const AutoUpdateVo& vo = *it->second;
        if (vo.path().size() > kMaxStringBytes ||
            vo.md5().value_or(std::string()).size() > kMaxStringBytes) {
            LogManager::LogError("FileList: entry too long for the binary form: " + path.substr(0, kShownLineChars),
                                 false);
            continue;
        }
        entries.push_back(&vo);
    }
    WriteByteArray out;
    out.writeInt32(static_cast<int32_t>(entries.size()));
    for (const AutoUpdateVo* vo : entries) {
        out.writeString(vo->path());
        out.writeString(vo->md5().value_or(std::string()));
        int64_t size = vo->size();
        // A size of 3000000000, which the text form can hold, would wrap in the cast below, so it
        // is written as -1.
        if (size > INT32_MAX || size < INT32_MIN) {
            LogManager::LogError("FileList: size beyond the binary form's range: " + vo->path(), false);
            size = -1;
        }
        out.writeInt32(static_cast<int32_t>(size));
        out.writeInt32(vo->isModel());
        out.writeInt32(vo->loadLv());
    }
    return out.getBytes();
}

std::optional<std::vector<std::shared_ptr<AutoUpdateVo>>> FileList::readSaveData(std::span<const uint8_t> bytes) {
    ByteArray in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    try {
        int32_t count = in.readInt32();
        // The smallest entry is 2 + 2 + 3 * 4 bytes, which bounds the count before anything is made.
        if (count < 0 || static_cast<size_t>(count) > in.remaining() / 16) return std::nullopt;
        std::vector<std::shared_ptr<AutoUpdateVo>> out;
        out.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            std::string path = in.readString();
            std::string md5 = in.readString();
            int32_t size = in.readInt32();
            int32_t isModel = in.readInt32();
            int32_t loadLv = in.readInt32();
            // The form stores both values as int32, but an entry holds int16; a value outside that
            // range rejects the whole data instead of being cut.
            if (isModel < INT16_MIN || isModel > INT16_MAX || loadLv < INT16_MIN || loadLv > INT16_MAX)
                return std::nullopt;
            auto vo = std::make_shared<AutoUpdateVo>();
            vo->setPath(std::move(path));
            vo->setMd5(std::move(md5));
            vo->setSize(size);
            vo->setIsModel(static_cast<int16_t>(isModel));
            vo->setLoadLv(static_cast<int16_t>(loadLv));
            out.push_back(std::move(vo));
        }
        // Bytes left after the last entry mean the count and the body disagree, so nothing is
        // returned.
        if (in.remaining() != 0) return std::nullopt;
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int64_t FileList::totalSize() {
    int64_t total = 0;
    // Sizes of zero or below add nothing: 100, -1 and 50 total 150.
    for (const auto& [path, vo] : list())
        if (vo->size() > 0) total = engine::safe::addSaturated<int64_t>(total, vo->size());
    return total;
}
