/*
 * Keeps received voice messages in memory by id, with an order list that decides which are dropped
 * and which may keep a decoded clip, and measures and trims chat text. Saving puts a message at
 * the newest end and enforces both limits; looking one up doesn't change its place.
 */
#include "media/ChatUtil.h"

#include <algorithm>

#include "core/MsgUtil.h"
#include "core/Utf16.h"
#include "engine/Singletons.h"

namespace {
// Each stored id is once in the map and once in `order`; code that adds or removes a message must
// change both.
struct VoiceStore {
    std::map<int64_t, std::shared_ptr<VoiceMsgVO>> chatVoiceDic;
    std::deque<int64_t> order;  // oldest first
    std::vector<int64_t> friends;
    size_t maxMessages = 1000;
    size_t maxClips = 64;
};
VoiceStore& store() { return engine::Singletons::get<VoiceStore>(); }

void forgetOrder(int64_t id) {
    auto& o = store().order;
    o.erase(std::remove(o.begin(), o.end(), id), o.end());
}

/// Among the newest maxClips messages.
bool isRecent(int64_t id) {
    const auto& o = store().order;
    // The min keeps the start iterator inside the list. With 100 messages and 64 clips, positions
    // 36 to 99 are recent.
    const size_t keep = std::min(store().maxClips, o.size());
    return std::find(o.end() - static_cast<std::ptrdiff_t>(keep), o.end(), id) != o.end();
}

int weight(char16_t c) { return c >= 0x00FF ? 2 : 1; }

bool blank(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x0085;
}
}  // namespace

// Returns the live setting; a lower value trims nothing until the next save.
size_t& ChatUtil::maxMessages() { return store().maxMessages; }
size_t& ChatUtil::maxClips() { return store().maxClips; }
std::vector<int64_t>& ChatUtil::FriendIdList() { return store().friends; }
size_t ChatUtil::count() { return store().chatVoiceDic.size(); }

void ChatUtil::saveChatVideo(const std::shared_ptr<VoiceMsgVO>& vo) {
    if (!vo) return;
    auto& s = store();
    // Saving an id again moves it to the newest end instead of listing it twice.
    forgetOrder(vo->voiceId);
    s.chatVoiceDic[vo->voiceId] = vo;
    s.order.push_back(vo->voiceId);
    // The floor of 1 keeps the message just saved even when the limit is 0. It loops because the
    // limit may have been lowered since the last save.
    while (s.order.size() > std::max<size_t>(s.maxMessages, 1)) {
        s.chatVoiceDic.erase(s.order.front());
        s.order.pop_front();
    }
    // The message that just left the newest window gives up its decoded clip.
    if (s.order.size() > s.maxClips) {
        // With 65 messages and 64 clips this is index 0, the one just outside the window.
        auto it = s.chatVoiceDic.find(s.order[s.order.size() - s.maxClips - 1]);
        if (it != s.chatVoiceDic.end()) it->second->forgetClip();
    }
}

std::shared_ptr<VoiceMsgVO> ChatUtil::find(int64_t voiceId) {
    auto& d = store().chatVoiceDic;
    auto it = d.find(voiceId);
    return it == d.end() ? nullptr : it->second;
}

double ChatUtil::getLengthByVoiceId(int64_t voiceId) {
    auto vo = find(voiceId);
    return vo ? vo->voiceLength : 0;
}

std::shared_ptr<engine::AudioClip> ChatUtil::getClipByVoiceId(int64_t voiceId) {
    auto vo = find(voiceId);
    if (!vo) return nullptr;
    auto c = vo->clip();
    // An older message gives its clip to the caller without keeping it, so replaying old messages
    // doesn't grow the set of kept clips.
    if (!isRecent(voiceId)) vo->forgetClip();
    return c;
}

void ChatUtil::playChatVideo(int64_t voiceId) {
    if (!getClipByVoiceId(voiceId)) return;
    // The id travels as int64_t, and a listener must any_cast to exactly that type.
    MsgUtil::callFunc("CHAT_PLAY_SOUND", std::any(voiceId));
}

void ChatUtil::removeChatVideo(int64_t videoId) {
    auto vo = find(videoId);
    if (!vo) return;
    vo->forgetClip();
    store().chatVoiceDic.erase(videoId);
    forgetOrder(videoId);
}

void ChatUtil::removeAllChatVideo() {
    store().chatVoiceDic.clear();
    store().order.clear();
}

int ChatUtil::getCheckLenth(const std::string& NowText) {
    int n = 0;
    // A character outside the basic plane is two units and counts 4.
    for (char16_t c : Utf16::toUtf16(NowText)) n += weight(c);
    return n;
}

int ChatUtil::CheckInput(int max, const std::string& NowText, int nextChar) {
    // With max 10 and a text of 9, a Latin letter passes at 10, while a Chinese character would
    // make 11 and gives 0.
    if (getCheckLenth(NowText) + weight(static_cast<char16_t>(nextChar)) > max) return 0;
    return nextChar;
}

std::string ChatUtil::getFilterStr(const std::string& str, int maxLen) {
    std::u16string out;
    int n = 0;
    for (char16_t c : Utf16::toUtf16(str)) {
        if (n >= maxLen) break;
        out.push_back(c);
        ++n;
        // Drops leading blanks and restarts the count, so they don't use up maxLen: two spaces and
        // "hi there" with 4 give "hi t". Once a non-blank is in, later blanks stay.
        if (std::all_of(out.begin(), out.end(), blank)) {
            out.clear();
            n = 0;
        }
    }
    return Utf16::toUtf8(out);
}

bool ChatUtil::checkStringisChineseReg(const std::string& str) {
    auto u = Utf16::toUtf16(str);
    return !u.empty() && u.back() >= 0x4E00 && u.back() <= 0x9FBB;
}
