// The voice store and chat text utilities for the scripts; characters cross as UTF-16 code
// unit numbers, the friend list as a list of role ids read and written whole.
#include "luabind/ModuleBinder.h"
#include "media/ChatUtil.h"
#include "media/MediaBindings.h"
#include "script/ScriptStatics.h"

void ChatUtilBinding::bind(luabind::LuaState& st) {
    using C = ChatUtil;
    {
        luabind::ModuleBinder m(st, "ChatUtil");
        m.function("getLengthByVoiceId", &C::getLengthByVoiceId);
        m.function("getClipByVoiceId", &C::getClipByVoiceId);
        m.function("playChatVideo", &C::playChatVideo);
        m.function("removeChatVideo", &C::removeChatVideo);
        m.function("removeAllChatVideo", &C::removeAllChatVideo);
        m.function("getCheckLenth", &C::getCheckLenth);
        m.function("CheckInput", &C::CheckInput);
        m.function("getFilterStr", &C::getFilterStr);
        m.function("checkStringisChineseReg", &C::checkStringisChineseReg);
        ScriptStatics::refProperty(m, "FriendIdList", &C::FriendIdList);
    }
    ScriptStatics::install(st, "ChatUtil");
}
