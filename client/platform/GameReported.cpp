/*
 * Builds the JSON reports and hands them to UploadManager. The start-up report is a flat form
 * without a signature. The channel reports first ask channel() for tag, url and key and give up if
 * one is absent, then take a signed body from header(), add entries to its "data" array and send
 * it through postChannel. The ordered JSON type writes members in the order they are assigned
 * here.
 */
#include "platform/GameReported.h"

#include <any>

#include <nlohmann/json.hpp>

#include "actors/PlayerData.h"
#include "actors/RoleData.h"
#include "core/CommonUtil.h"
#include "core/LogManager.h"
#include "engine/SafeMath.h"
#include "engine/Time.h"
#include "platform/SDKInfo.h"
#include "update/AutoUpdateVo.h"
#include "update/SceneData.h"
#include "update/ServerConfig.h"
#include "update/UploadManager.h"
#include "update/UrlManager.h"

using Json = nlohmann::ordered_json;

namespace {

// One moment: its Unix time from the UTC clock and its local calendar parts.
struct Moment {
    int64_t unixMillis;
    LocalTime::DateTime local;
};

// Whole units from the clock's nanoseconds (no rounding through floating point).
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// One clock reading feeds both members, so they describe the same instant. Ticks are 100 ns:
// 1700000000123456789 ns gives 1700000000123 ms and 17000000001234567 ticks. Flooring keeps times
// before 1970 in the right unit, as -1 ns becomes -1 ms, not 0.
Moment now() {
    const int64_t nanos = engine::Time::unixNanos();
    return {floorDiv(nanos, 1000000), LocalTime::fromUnixTicks(floorDiv(nanos, 100))};
}

// Derives the Unix time from a saved local time, so a report can carry an earlier moment than the
// one it is sent at.
Moment at(LocalTime::DateTime local) { return {GameReported::getTimeStampMilliSec(local), local}; }

void timeBlock(Json& e, const Moment& m) {
    const auto p = LocalTime::parts(m.local);
    e["log_time"] = m.unixMillis / 1000;
    // Packs the date into decimal digits: 5 March 2024 gives 20240305 here and 202403 for log_ym.
    e["log_ymd"] = static_cast<int32_t>(p.year * 10000 + p.month * 100 + p.day);
    e["log_ym"] = static_cast<int32_t>(p.year * 100 + p.month);
    e["hour"] = static_cast<int32_t>(p.hour);
    e["minute"] = static_cast<int32_t>(p.minute);
    e["event_time"] = m.unixMillis;
}

// The body's header with its signature over the event, tag, timestamp and key.
Json header(const char* event, const std::string& tag, const std::string& key) {
    // Read once, because the body and the signature must carry the same number.
    const int64_t timestamp = floorDiv(engine::Time::unixNanos(), 1000000000);
    Json body;
    body["event"] = event;
    body["game_tag"] = tag;
    body["timestamp"] = timestamp;
    // The parts are joined without separators and in this order, with the timestamp in decimal.
    // The entries in "data" are not covered, so they can be added afterwards.
    body["signature"] = CommonUtil::getMD5(event + tag + std::to_string(timestamp) + key);
    body["data"] = Json::array();
    return body;
}

// The members "ip" to "total_pay" shared by the download reports.
void downloadMembers(Json& e) {
    // Dereferenced without a check, so role data has to exist before a download report is built.
    auto& role = *PlayerData::data();
    e["ip"] = SDKInfo::ip();
    e["udid"] = SDKInfo::udid();
    e["imei"] = SDKInfo::Imei();
    e["idfa"] = SDKInfo::Idfa();
    e["timezone_offset"] = SDKInfo::timezone_offset();
    e["account_id"] = SceneData::get().userID;
    // Parsed so that the JSON carries numbers for both channel ids, not strings.
    e["channel_id"] = SDKInfo::parseInt32(SDKInfo::ChannelID());
    e["sub_channel_id"] = SDKInfo::parseInt32(SDKInfo::sub_channel_id());
    e["app_channel"] = SDKInfo::app_channel();
    e["server"] = ServerConfig::values().serverId;
    e["kvk_server_id"] = 0;
    e["role_id"] = role.roleId;
    e["role_name"] = role.nickname();
    e["role_level"] = role.lvl();
    e["role_power"] = role.fighting;
    e["fight_best_six"] = 0;
    e["total_pay"] = 0;
}

struct Channel {
    std::string tag, url, key;
};

// The tag, the url and the key when all three are set.
std::optional<Channel> channel(const SDKInfo::Text& url) {
    // An unset url or key turns into an empty string, so one test covers both unset and empty
    // values.
    Channel c{SDKInfo::game_tag(), url.value_or(""), SDKInfo::channelPhpMd5Key().value_or("")};
    if (c.tag.empty() || c.url.empty() || c.key.empty()) return std::nullopt;
    return c;
}

void postChannel(const std::string& url, const Json& body) {
    UploadManager::getInstance()->uploadChannelPhpPostTokenstr(url, body.dump());
}

std::optional<LocalTime::DateTime> activationMoment() {
    std::any v = SDKInfo::getSceneDataExtend(GameReported::ACTIVATION);
    // The pointer form gives null both when nothing is stored and when the value has another type,
    // so either case means no moment.
    if (auto* t = std::any_cast<LocalTime::DateTime>(&v)) return *t;
    return std::nullopt;
}

}  // namespace

int64_t GameReported::getTimeStampSec(LocalTime::DateTime time) {
    // A second has 10000000 ticks, so 25000000 ticks give 2; the millisecond version divides by
    // 10000.
    return floorDiv(LocalTime::toUnixTicks(time), 10000000);
}

int64_t GameReported::getTimeStampMilliSec(LocalTime::DateTime time) {
    return floorDiv(LocalTime::toUnixTicks(time), 10000);
}

int32_t GameReported::toSizeKB(int64_t size) {
    // A float holds 24 significant bits, so large sizes are rounded first: 16777217 bytes count as
    // 16777216, which is 16384 KB.
    const float kb = static_cast<float>(size) * (1.0f / 1024.0f);
    const auto v = engine::safe::toIntClamped<int32_t>(kb);
    // 3000 bytes are 2.93 KB and give 2; 500 bytes, and also 0, give 1.
    return v <= 1 ? 1 : v;
}

void GameReported::loginReportedData(int32_t pos) {
    auto& sd = SceneData::get();
    Json form;
    form["func"] = "device";
    form["package"] = sd.market;
    form["channel"] = sd.channel;
    form["account"] = sd.userID;
    form["location"] = pos;
    form["custom_device"] = SDKInfo::CustomDevice();
    form["mac"] = SDKInfo::MACAddress();
    form["device"] = SDKInfo::Imei();
    form["sys_model"] = SDKInfo::PhoneModel();
    form["sys_version"] = SDKInfo::SystemVersion();
    // Only the position is logged: the form carries device identifiers.
    LogManager::Log("loginReportedData", pos);
    UploadManager::getInstance()->uploadPhpPost(UrlManager::prefixRequestReportUrl(), form.dump());
}

void GameReported::uploadChannelActivationPost() {
    auto moment = activationMoment();
    auto c = channel(SDKInfo::channelActivationPhpPostUrl());
    // Returning here leaves the saved moment in place, so a later call can still send the report
    // once the missing value is known.
    if (!moment || !c) return;
    Json body = header("Activation", c->tag, c->key);
    Json e;
    // The entry carries the saved activation time, while the header's timestamp is the time of
    // sending.
    timeBlock(e, at(*moment));
    e["ip"] = SDKInfo::ip();
    e["udid"] = SDKInfo::udid();
    e["udid_random"] = SDKInfo::udid_random();
    e["imei"] = SDKInfo::Imei();
    e["idfa"] = SDKInfo::Idfa();
    e["oaid"] = SDKInfo::oaid();
    e["caid"] = SDKInfo::caid();
    e["android_id"] = SDKInfo::android_id();
    e["timezone_offset"] = SDKInfo::timezone_offset();
    e["group_id"] = SDKInfo::group_id();
    e["platform_tag"] = SDKInfo::Paltform();
    e["channel_id"] = SDKInfo::parseInt32(SDKInfo::ChannelID());
    e["sub_channel_id"] = SDKInfo::parseInt32(SDKInfo::sub_channel_id());
    e["brand"] = SDKInfo::brand();
    e["device_model"] = SDKInfo::device_model();
    e["is_emulator"] = SDKInfo::is_emulator() ? 1 : 0;
    e["os_version"] = SDKInfo::os_version();
    e["network_type"] = SDKInfo::NetState();
    e["app_channel"] = SDKInfo::app_channel();
    e["app_version"] = SDKInfo::app_version();
    e["account_type"] = "";
    body["data"].push_back(std::move(e));
    postChannel(c->url, body);
    // Done last, so an exception while building or posting keeps the moment. It does not wait for
    // the upload's result.
    SDKInfo::removeSceneDataExtend(ACTIVATION);
}

void GameReported::uploadChannelResDownloadPost(int32_t status, int64_t updateSize, int64_t startVersion,
                                                int64_t endVersion, int64_t downTime, int64_t downSize,
                                                int32_t resType) {
    auto c = channel(SDKInfo::channelPhpPostUrl());
    if (!c) return;
    Json body = header("ResDownload", c->tag, c->key);
    Json e;
    timeBlock(e, now());
    downloadMembers(e);
    e["start_or_end"] = status;
    // Because of the minimum in toSizeKB, an update of 0 bytes is reported as 1.
    e["size_total"] = toSizeKB(updateSize);
    e["version_start"] = startVersion;
    e["version_end"] = endVersion;
    e["time"] = downTime;
    e["size_downloaded"] = toSizeKB(downSize);
    e["res_type"] = resType;
    body["data"].push_back(std::move(e));
    postChannel(c->url, body);
}

void GameReported::uploadChannelResDownloadFailedPost(const std::vector<std::shared_ptr<AutoUpdateVo>>& errorList,
                                                      int32_t resType) {
    if (errorList.empty()) return;
    auto c = channel(SDKInfo::channelPhpPostUrl());
    if (!c) return;
    // Built once and copied for each request; the signature does not depend on the entries, so it
    // holds for all batches.
    const Json head = header("ResDownloadFailed", c->tag, c->key);
    const Moment m = now();
    std::vector<Json> entries;
    for (const auto& vo : errorList) {
        // Null items are skipped, so there can be fewer entries than list items. If none remain,
        // the loop below posts nothing.
        if (!vo) continue;
        Json e;
        timeBlock(e, m);
        downloadMembers(e);
        e["error_code"] = vo->errMsg.value_or("");
        e["error_file"] = vo->path();
        e["res_type"] = resType;
        entries.push_back(std::move(e));
    }
    // With 23 entries the batches start at 0, 10 and 20 and hold 10, 10 and 3.
    for (size_t at = 0; at < entries.size(); at += FAILED_BATCH) {
        // The copied header has an empty "data" array, so no batch repeats entries of the one
        // before.
        Json body = head;
        for (size_t i = at; i < std::min(entries.size(), at + FAILED_BATCH); ++i) body["data"].push_back(entries[i]);
        postChannel(c->url, body);
    }
}
