#pragma once
// One load of one url, shared by everyone who asked for it while it waited or ran. It
// resolves its url once, builds and sends one web request, is polled once a frame by the
// load manager, falls back once to the CDN copy when a local copy fails, saves a CDN
// download locally, makes the typed result and calls the handlers of its requesters.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/Requester.h"
#include "update/UrlStruct.h"

namespace engine {
class WebRequest;
}
class LoadParam;

class LoadRequest {
public:
    /// Seconds of game time after which a running request counts as timed out.
    static constexpr float TIME_OUT = 240.0f;
    /// Length of the local root word "muResources".
    static constexpr int32_t resNameLen = 11;

    LoadRequest(std::string url, int32_t type, int32_t priority, bool isReal, bool timestamp);
    ~LoadRequest();
    LoadRequest(const LoadRequest&) = delete;
    LoadRequest& operator=(const LoadRequest&) = delete;

    /// Appends a native requester unless one with an equal delegate and the same custom
    /// parameter object is listed.
    void AddRequester(const DownCompleteDelegate& completeFun, const std::any& customParam,
                      const ErrorDelegate& errorFun, const ProcessDelegate& proFun);
    /// Appends a script requester unless one with the same table is listed.
    void AddRequester(const std::shared_ptr<luabind::LuaRef>& tab, const std::shared_ptr<luabind::LuaRef>& completeFun,
                      const std::shared_ptr<luabind::LuaRef>& errorFun,
                      const std::shared_ptr<luabind::LuaRef>& proFun);
    bool hasCompleteFun(const DownCompleteDelegate& completeFun) const;
    bool hasLuaTab(const std::shared_ptr<luabind::LuaRef>& tab) const;
    /// Removes the first matching requester; whether the list is now empty.
    bool DelRequester(const DownCompleteDelegate& completeFun);
    bool DelRequester(const std::shared_ptr<luabind::LuaRef>& tab);

    /// Starts or restarts the download.
    void startLoad();
    /// 0 running, 1 done, 2 failed; called once a frame.
    int32_t Check();
    void CompleteCallBack();
    void ErrorCallBack();
    void ProcessCallBack();
    /// Releases the web request, the requesters and a result not handed to the cache.
    void clear();
    /// Makes this an unstarted request as the constructor would, keeping the url's storage
    /// (every field is reset; a field added to this class must be reset here too).
    void reuseAs(std::string_view url, int32_t type, int32_t priority, bool isReal, bool timestamp);
    /// Drops what a handler may have attached (download, result, requesters, resolution).
    void releaseForReuse();

    const std::string& url() const { return _url; }
    void setKeepTime(float t) { _keepTime = t; }
    float keepTime() const { return _keepTime; }
    engine::WebRequest* wwwObj() const { return _wwwObj.get(); }
    /// The url actually fetched, resolved on first use.
    const std::string& requestURl();
    const UrlStruct& urlStruct() const { return _us; }
    /// The md5 of the body fetched, taken as it arrived (a body that may become a local copy:
    /// one from the CDN); empty when this request took none.
    std::string bodyMd5() const;
    const std::vector<Requester>& requesters() const { return requestersList; }

    /// The typed result once made (owned by the request until the cache takes it).
    std::shared_ptr<LoadParam> _param;

    bool isLoadBack = false;
    int32_t fileType = 0;
    int32_t priority = 0;
    /// Game time of the latest start.
    float startTime = 0;
    bool isTimeOut = false;

    /// Whether the file name (between the last "/" and the last ".") is a client-decoded table.
    static bool checkIsByteArrayFile(const std::string& fileUrl);

private:
    std::shared_ptr<engine::WebRequest> getLoadHandler(int32_t t, const std::string& rurl);
    void reloadWeb();
    void saveToSd();
    void genResource();

    std::string _url;
    bool _isReal = false;
    bool _timestamp = false;
    UrlStruct _us;
    std::optional<std::string> _realUrl;
    std::vector<Requester> requestersList;
    std::shared_ptr<engine::WebRequest> _wwwObj;
    bool _needSaveWeb = false;
    bool fellBack_ = false;
    float _keepTime = 2;
};
