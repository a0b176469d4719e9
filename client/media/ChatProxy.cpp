#include "media/ChatProxy.h"

#include "core/MsgUtil.h"
#include "core/StringCache.h"
#include "net/ByteCode.h"

void ChatProxy::init() {
    funcDelegate cb([store = store_](const std::any& bc) {
        if (std::any_cast<ByteCode*>(&bc)) ++store->pushesSeen;
    });
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_PUSH), cb);
    MsgUtil::addEventListener(StringCache::getInstance()->getNumStr(CHAT_LIST_PUSH), cb);
}
