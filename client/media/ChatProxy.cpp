#include "media/ChatProxy.h"

#include <memory>

#include "core/MsgUtil.h"
#include "core/StringCache.h"
#include "net/ByteCode.h"

void ChatProxy::init() {
    auto cb = funcDelegate::bind<&ChatProxy::onChatMsg>(this);
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_PUSH), cb);
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_LIST_PUSH), cb);
}

void ChatProxy::onChatMsg(const std::any& bc) {
    if (std::any_cast<std::shared_ptr<ByteCode>>(&bc)) ++pushesSeen;
}
