#include "core/MiscUtilsBinding.h"

#include "core/LocalTime.h"
#include "core/MiscUtils.h"
#include "luabind/BindingRegistry.h"
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"

namespace {

using M = MiscUtils;
using Text = std::optional<std::string>;

// A local date-time as the scripts hold it.
struct DateTimeValue {
    LocalTime::DateTime t;
    LocalTime::Parts parts() const { return LocalTime::parts(t); }
};

void bindDateTime(luabind::LuaState& st) {
    luabind::ClassBinder<DateTimeValue>(st, "DateTime")
        .constructorFunction([](int64_t ticks) {
            if (ticks < 0 || ticks > 3155378975999999999) throw std::out_of_range("DateTime ticks out of range");
            return std::make_shared<DateTimeValue>(DateTimeValue{LocalTime::fromTicks(ticks)});
        })
        .property("Ticks", [](const DateTimeValue& d) { return LocalTime::ticksOf(d.t); })
        .property("Year", [](const DateTimeValue& d) { return d.parts().year; })
        .property("Month", [](const DateTimeValue& d) { return d.parts().month; })
        .property("Day", [](const DateTimeValue& d) { return d.parts().day; })
        .property("Hour", [](const DateTimeValue& d) { return d.parts().hour; })
        .property("Minute", [](const DateTimeValue& d) { return d.parts().minute; })
        .property("Second", [](const DateTimeValue& d) { return d.parts().second; })
        .method("ToString", [](const DateTimeValue& d, const std::optional<std::string>& format) {
            return LocalTime::format(d.t, format.value_or(std::string()));
        })
        .end();
}

void bindMiscUtils(luabind::LuaState& st) {
    bindDateTime(st);
    luabind::ModuleBinder m(st, "MiscUtils");
    m.function("TimestampInMillisecondsToDateTime",
               [](int64_t ms) { return DateTimeValue{M::TimestampInMillisecondsToDateTime(ms)}; });
    m.function("TimestampInSecondsToDateTime", [](int64_t s) { return DateTimeValue{M::TimestampInSecondsToDateTime(s)}; });
    m.function("DateTimeToTimestampInMilliseconds",
               [](const DateTimeValue& d) { return M::DateTimeToTimestampInMilliseconds(d.t); });
    m.function("DateTimeToTimestampInSeconds", [](const DateTimeValue& d) { return M::DateTimeToTimestampInSeconds(d.t); });
    m.function("NumToString", &M::NumToString);
    m.function("GetRandomString", &M::GetRandomString);
    m.function("GetStringLengthByGBK", [](const Text& s) { return M::GetStringLengthByGBK(s); });
    m.function("ReduceStringToLength",
               [](const Text& s, int32_t len, const Text& r) { return M::ReduceStringToLength(s, len, r); });
    m.function("GetMd5Hash", [](const Text& s) { return M::GetMd5Hash(s); });
    m.function("GetSha1Hash", [](const Text& s) { return M::GetSha1Hash(s); });
    m.function("GetMD5HashFromFile", [](const Text& s) { return M::GetMD5HashFromFile(s); });
    // One argument: the bytes (a Lua string); two: (encoding, text). The one-argument form
    // comes first, as the text may be left out of the other.
    m.function("EncodeBase64", [](const std::vector<uint8_t>& b) { return M::EncodeBase64(b); });
    m.function("EncodeBase64", [](const std::string& enc, const Text& s) { return M::EncodeBase64(enc, s); });
    m.function("DecodeBase64", [](const std::string& enc, const std::string& s) { return M::DecodeBase64(enc, s); });
    m.function("DecodeBase64ToBytes", [](const std::string& s) { return M::DecodeBase64ToBytes(s); });
    m.function("AesEncrypt", [](const Text& s, const Text& k) { return M::AesEncrypt(s, k); });
    m.function("RSAEncrypt", [](const Text& s, const Text& k) { return M::RSAEncrypt(s, k); });
    m.function("CopyDirectory", &M::CopyDirectory);
    m.function("CreateTextFile", &M::CreateTextFile);
    m.function("CreateBytesFile", &M::CreateBytesFile);
    m.function("GetDeviceMacAddress", &M::GetDeviceMacAddress);
    m.function("GetDeviceIMEI_IDFA", &M::GetDeviceIMEI_IDFA);
    m.function("GetIP", &M::GetIP);
    m.function("GetAndroidId", &M::GetAndroidId);
    m.function("GetMillionFromByte", &M::GetMillionFromByte);
    m.function("IsNetworkConnecting", &M::IsNetworkConnecting);
}

}  // namespace

void MiscUtilsBinding::queue(luabind::BindingRegistry& reg) { reg.enqueue({"MiscUtils", {}, bindMiscUtils}); }
