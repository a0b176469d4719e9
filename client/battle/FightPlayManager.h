#pragma once
// The fight playback's small stores: the lineup grid (which horizontal and vertical line each
// place lies on), the marks of played fight records, and per fight record a text log that
// the fight script builds line by line and appends to "<record id>.txt" in the persistent
// data folder. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ByteCode;
class MsgPacket;

class FightPlayManager {
public:
    static FightPlayManager* instance();

    /// Enters a place on both lines (each line's list kept ascending, without repeats); the
    /// place then maps to these lines, though it stays in the lists of earlier ones.
    void setFightCampPos(int32_t pos, int32_t hLineIdx, int32_t vLineIdx);
    /// The place's horizontal line, or -1.
    int32_t getHLineByPos(int32_t pos) const;
    /// The line's places, ascending; null when the line was never entered.
    const std::vector<int32_t>* getPosByHLine(int32_t hLineIdx) const;
    /// The place's vertical line, or -1.
    int32_t getVLineByPos(int32_t pos) const;
    /// The column's smallest (front) place, or -1.
    int32_t getPrePosByVLine(int32_t vLineIdx) const;

    void addPlayedRecordId(int64_t rid);
    /// Turns the mark off when the record has one.
    void clearPlayedRecordId(int64_t rid);
    /// Whether the record carries the played mark.
    bool hasPlayedByRecordId(int64_t rid) const;
    /// Whether a received fight record push (80102001 or 80102002) belongs to a played
    /// record: the body is decoded with the class of its id and its `record_id` looked up.
    /// Any other id, a missing packet or a body that does not decode answers false.
    bool checkFightRecordMsg(int32_t id, const MsgPacket* packet) const;
    bool checkFightRecordMsg(int32_t id, const ByteCode* packet) const;
    bool checkFightRecordBody(int32_t id, std::string_view body) const;
    /// Starts a new buffer for the record with `resetWrite` or when it has none, then appends
    /// the line and "\r\n". A buffer holds at most `kMaxRecordBytes`; further lines are
    /// dropped (logged once per buffer).
    void addFightRecordWriteStr(int64_t rid, const std::string& writeStr, bool resetWrite);
    /// Appends the record's buffer and one line break to its log file (a new file starts
    /// with the UTF-8 byte order mark). The buffer goes only once written: a failed write
    /// keeps it for the next try. False without a buffer or when the write failed.
    bool writeFightRecord(int64_t rid);

    /// The log file of a record.
    static std::string recordPath(int64_t rid);
    static constexpr size_t kMaxRecordBytes = 8u << 20;

    std::map<int64_t, bool> playedRecordIdsDic;

private:
    struct Buffer {
        std::string text;
        bool capLogged = false;
    };
    static void addSorted(std::vector<int32_t>& list, int32_t pos);

    std::map<int32_t, int32_t> _campPosHLineDic, _campPosVLineDic;
    std::map<int32_t, std::vector<int32_t>> _hLineCamposDic, _vLineCamposDic;
    std::map<int64_t, Buffer> writeRecordsDic;
};
