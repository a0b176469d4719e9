/*
 * Keeps what a fight's playback needs to look up: which formation positions lie on which line,
 * which records have been played, and the log text of each record. setFightCampPos fills the line
 * tables in both directions, and the getters read them. The message checks decode a packet body to
 * find its record id and then ask the played table. Log lines gather in memory until
 * writeFightRecord appends them to a file and drops the buffer.
 */
#include "battle/FightPlayManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Singletons.h"
#include "core/MsgUtil.h"
#include "net/ByteCode.h"
#include "net/MsgPacket.h"
#include "protocol/messages/m100_107/role_push_and_battle_messages.h"

FightPlayManager* FightPlayManager::instance() { return &engine::Singletons::get<FightPlayManager>(); }

// Keeps the list ascending and free of duplicates: adding 3 to 1, 4 gives 1, 3, 4, and adding it
// again changes nothing. getPrePosByVLine relies on this order.
void FightPlayManager::addSorted(std::vector<int32_t>& list, int32_t pos) {
    if (std::find(list.begin(), list.end(), pos) != list.end()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), pos), pos);
}

void FightPlayManager::setFightCampPos(int32_t pos, int32_t hLineIdx, int32_t vLineIdx) {
    addSorted(_hLineCamposDic[hLineIdx], pos);
    addSorted(_vLineCamposDic[vLineIdx], pos);
    _campPosHLineDic[pos] = hLineIdx;
    _campPosVLineDic[pos] = vLineIdx;
}

int32_t FightPlayManager::getHLineByPos(int32_t pos) const {
    auto it = _campPosHLineDic.find(pos);
    return it == _campPosHLineDic.end() ? -1 : it->second;
}

const std::vector<int32_t>* FightPlayManager::getPosByHLine(int32_t hLineIdx) const {
    auto it = _hLineCamposDic.find(hLineIdx);
    return it == _hLineCamposDic.end() ? nullptr : &it->second;
}

int32_t FightPlayManager::getVLineByPos(int32_t pos) const {
    auto it = _campPosVLineDic.find(pos);
    return it == _campPosVLineDic.end() ? -1 : it->second;
}

// The front of the sorted list is the line's smallest position; an unknown or empty line gives -1.
int32_t FightPlayManager::getPrePosByVLine(int32_t vLineIdx) const {
    auto it = _vLineCamposDic.find(vLineIdx);
    return it == _vLineCamposDic.end() || it->second.empty() ? -1 : it->second.front();
}

void FightPlayManager::addPlayedRecordId(int64_t rid) { playedRecordIdsDic[rid] = true; }

// The entry stays with false, and an unknown id adds none.
void FightPlayManager::clearPlayedRecordId(int64_t rid) {
    auto it = playedRecordIdsDic.find(rid);
    if (it != playedRecordIdsDic.end()) it->second = false;
}

bool FightPlayManager::hasPlayedByRecordId(int64_t rid) const {
    auto it = playedRecordIdsDic.find(rid);
    return it != playedRecordIdsDic.end() && it->second;
}

namespace {
template <class M>
std::shared_ptr<M> decode(std::string_view body) {
    // Null when the body yields no message or one of another type, which the callers treat as not
    // played.
    return std::dynamic_pointer_cast<M>(MsgUtil::unSerialize(body, M::kClassName));
}
}  // namespace

bool FightPlayManager::checkFightRecordBody(int32_t id, std::string_view body) const {
    if (id == Proto80102001::kMsgId) {
        auto m = decode<Proto80102001>(body);
        return m && hasPlayedByRecordId(m->record_id);
    }
    if (id == Proto80102002::kMsgId) {
        auto m = decode<Proto80102002>(body);
        return m && hasPlayedByRecordId(m->record_id);
    }
    return false;
}

bool FightPlayManager::checkFightRecordMsg(int32_t id, const MsgPacket* packet) const {
    return packet && checkFightRecordBody(id, packet->data.view());
}

bool FightPlayManager::checkFightRecordMsg(int32_t id, const ByteCode* packet) const {
    return packet && checkFightRecordBody(id, packet->getBody().view());
}

void FightPlayManager::addFightRecordWriteStr(int64_t rid, const std::string& writeStr, bool resetWrite) {
    auto [it, added] = writeRecordsDic.try_emplace(rid);
    Buffer& b = it->second;
    // A fresh buffer also clears capLogged, so the warning can appear again.
    if (resetWrite && !added) b = Buffer{};
    // The 2 counts the "\r\n" added below. A line that doesn't fit is refused whole, never cut.
    if (b.text.size() + writeStr.size() + 2 > kMaxRecordBytes) {
        if (!b.capLogged)
            engine::Debug::logWarning("fight record " + std::to_string(rid) + ": the log is full, later lines are dropped");
        b.capLogged = true;
        return;
    }
    b.text.append(writeStr).append("\r\n");
}

std::string FightPlayManager::recordPath(int64_t rid) {
    return engine::Application::persistentDataPath() + "/" + std::to_string(rid) + ".txt";
}

bool FightPlayManager::writeFightRecord(int64_t rid) {
    auto it = writeRecordsDic.find(rid);
    if (it == writeRecordsDic.end()) return false;
    const std::string path = recordPath(rid);
    bool ok = false;
    if (std::FILE* f = std::fopen(path.c_str(), "ab")) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(f, &std::fclose);
        static const char kBom[] = "\xEF\xBB\xBF";
        const std::string& text = it->second.text;
        // In append mode the starting position isn't fixed by the C standard, so seek to the end
        // before ftell tests for an empty file. The byte order mark is thus written to a new file
        // and not between records.
        ok = std::fseek(f, 0, SEEK_END) == 0;
        if (ok && std::ftell(f) == 0) ok = std::fwrite(kBom, 1, 3, f) == 3;
        if (ok) ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fputc('\n', f) != EOF;
        // release() keeps the deleter from closing the file twice. fclose stands first so that it
        // runs even after a failed write, and its own result counts because buffered data may fail
        // to reach the disk here.
        ok = std::fclose(file.release()) == 0 && ok;
    }
    // On failure the buffer stays, so the text isn't lost.
    if (!ok) {
        LogManager::showLog("writeFightRecord Error ======= " + std::to_string(rid));
        return false;
    }
    writeRecordsDic.erase(it);
    return true;
}
