/*
 * Joins path and md5 into one line; an entry without an md5 keeps the comma, as "a/b.png,".
 */
#include "update/AutoUpdateVo.h"

const std::string& AutoUpdateVo::genSaveStr() {
    if (!_str) {
        std::string s;
        s.reserve(path_.size() + (md5_ ? md5_->size() : 0) + 2);
        s += path_;
        s += ',';
        if (md5_) s += *md5_;
        s += '\n';
        _str = std::move(s);
    }
    return *_str;
}
