// Collected form fields for the scripts: made with UpPHPDataInfo(), filled with add and
// handed to UploadManager.uploadPhpPost.
#include "luabind/ClassBinder.h"
#include "update/UpPHPDataInfo.h"
#include "update/UpdateBindings.h"

namespace {
using I = UpPHPDataInfo;
}

void UpPHPDataInfoBinding::bind(luabind::LuaState& st) {
    luabind::ClassBinder<I> b(st, "UpPHPDataInfo");
    b.constructor<>()
        .method("add", &I::add)
        .property("data", [](const I& i) -> std::optional<std::map<std::string, std::string>> {
            if (!i.data()) return std::nullopt;
            return std::map<std::string, std::string>(i.data()->begin(), i.data()->end());
        })
        .property("jsonStr", [](const I& i) { return i.jsonStr(); });
}
