#pragma once
// The voice store by voice id and the chat text utilities. The store keeps at most
// maxMessages() messages (the oldest go first) and decoded clips only for the
// maxClips() newest; both are settings.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "media/VoiceMsgVO.h"

class ChatUtil {
public:
    static void saveChatVideo(const std::shared_ptr<VoiceMsgVO>& vo);
    static double getLengthByVoiceId(int64_t voiceId);
    static std::shared_ptr<engine::AudioClip> getClipByVoiceId(int64_t voiceId);
    /// Posts "CHAT_PLAY_SOUND" with the id when it is stored and its clip decodes.
    static void playChatVideo(int64_t voiceId);
    static void removeChatVideo(int64_t videoId);
    static void removeAllChatVideo();
    /// Length with every UTF-16 unit from U+00FF upward counted 2.
    static int getCheckLenth(const std::string& NowText);
    /// 0 when the text and the next character would pass `max`; else the character.
    static int CheckInput(int max, const std::string& NowText, int nextChar);
    static std::string getFilterStr(const std::string& str, int maxLen);
    /// The text ends with characters from U+4E00 to U+9FBB.
    static bool checkStringisChineseReg(const std::string& str);
    static std::vector<int64_t>& FriendIdList();

    static std::shared_ptr<VoiceMsgVO> find(int64_t voiceId);
    static size_t count();
    static size_t& maxMessages();
    static size_t& maxClips();
};
