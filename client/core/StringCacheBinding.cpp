// The text caches for the scripts: the singleton's three cache forms, pair updates, the
// decimal texts, the builder of link types and the link and type constants.
#include "core/CoreBindings.h"
#include "core/StringCache.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"

namespace {
// The three getCacheString forms share one script name and differ in their arguments: three in
// all, four starting with two numbers, or four starting with two strings. Each is wrapped in a
// lambda because the address of an overloaded member is ambiguous unless its type is spelled out.
void bind(luabind::LuaState& st) {
    using Arr = std::vector<std::string>;
    luabind::ClassBinder<StringCache>(st, "StringCache")
        .singleton(&StringCache::getInstance)
        .method("getCacheString", [](StringCache& c, const std::string& key, int32_t link, const Arr& arr) {
            // The lambda's deduced return type is a plain std::string, so the cached text is
            // copied out and a later resetString does not change that copy. The getNumStr wrapper
            // works the same way.
            return c.getCacheString(key, link, arr);
        })
        .method("getCacheString", [](StringCache& c, int32_t type, int32_t sub, int32_t link, const Arr& arr) {
            return c.getCacheString(type, sub, link, arr);
        })
        .method("getCacheString", [](StringCache& c, const std::string& key, const std::string& sub, int32_t link,
                                     const Arr& arr) { return c.getCacheString(key, sub, link, arr); })
        .method("resetString", &StringCache::resetString)
        .method("checkInDstr", &StringCache::checkInDstr)
        .method("getNumStr", [](StringCache& c, int32_t n) { return c.getNumStr(n); })
        .function("linkStr", &StringCache::linkStr)
        .constant("LINK_STR_Profile", StringCache::LINK_STR_Profile)
        .constant("LINK_STR_Format", StringCache::LINK_STR_Format)
        .constant("LINK_STR_NONE", StringCache::LINK_STR_NONE)
        .constant("LINK_AUDIO_URL", StringCache::LINK_AUDIO_URL)
        .constant("LINK_IMG_URL", StringCache::LINK_IMG_URL)
        .constant("PET_SKILL", StringCache::PET_SKILL)
        .constant("FAQI_SKILL", StringCache::FAQI_SKILL)
        .constant("PLAYER_HEAD", StringCache::PLAYER_HEAD)
        .constant("VIP", StringCache::VIP)
        .constant("EXP", StringCache::EXP)
        .constant("EQU_SRC", StringCache::EQU_SRC)
        .constant("EQU_MODEL", StringCache::EQU_MODEL)
        .constant("TARGET_BLOOD", StringCache::TARGET_BLOOD)
        .constant("SOUND_LEN", StringCache::SOUND_LEN)
        .constant("EXP_VIP_NUM", StringCache::EXP_VIP_NUM)
        .constant("ADD_TO_NUM", StringCache::ADD_TO_NUM)
        .end();
}
}  // namespace

// Passes bind as a function, since it needs a LuaState that this call does not have. The name is
// the same one that bind gives to ClassBinder.
void StringCacheBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"StringCache", {}, bind}); }
