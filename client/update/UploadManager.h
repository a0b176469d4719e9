#pragma once
// The one queue through which the client talks HTTP to the web (center) server and the
// channel report endpoints: form posts whose one field "tokenstr" carries a wrapped JSON
// payload, plain JSON posts, and signed PNG uploads.
//
// A send starts its request at once and appends it; the timer "upload" (every 0.1 s while
// the queue is not empty) walks the queue from the newest request to the oldest, reports
// finished ones to their callbacks (script callbacks first, then native ones) and removes
// them on the next walk. A request still running 10 s after its send is reported as
// "upload time out". The walk holds its own references, so a callback may add, clear or
// dispose requests while it runs.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "update/UpPHPDataInfo.h"
#include "update/UpdateRequest.h"

class UploadManager : public engine::LifetimeOwner {
public:
    static constexpr const char* TIMER_NAME = "upload";
    static constexpr float CHECK_INTERVAL = 0.1f;
    using Form = std::map<std::string, std::string>;
    using Ref = std::shared_ptr<luabind::LuaRef>;

    static UploadManager* getInstance();

    // Form posts. Every send does nothing for an empty url.
    /// "tokenstr" = the wrap of the form's JSON text; native callbacks.
    void uploadPhpPost(const std::string& uploadUrl, const std::optional<Form>& formData,
                       const PhpCallback& completeFun, const PhpCallback& errorFun, const std::any& customParam);
    /// "tokenstr" = the collected fields' jsonStr; nothing for a null `info`.
    void uploadPhpPost(const std::string& uploadUrl, const UpPHPDataInfo* info);
    void uploadPhpPost(const std::string& uploadUrl, const UpPHPDataInfo* info, const PhpCallback& completeFun,
                       const PhpCallback& errorFun, const std::any& customParam);
    /// "tokenstr" = `tokenstr` as given.
    void uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                       const PhpCallback& completeFun, const PhpCallback& errorFun, const std::any& customParam,
                       bool bDecryptText);
    /// "tokenstr" = the wrap of `tokenstr`; no callbacks.
    void uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr);
    /// "tokenstr" = the wrap of `tokenstr`; script callbacks (with `sign` handed back).
    void uploadPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr, const Ref& lt,
                       const Ref& doneFun, const Ref& errorFun, bool bDecryptText, const std::string& sign = "");
    /// "tokenstr" = the wrap of the collected fields' jsonStr (two wraps); the fields are
    /// cleared; nothing when no field was ever collected.
    void uploadPhpPost(const std::string& uploadUrl, const Ref& lt, const Ref& doneFun, const Ref& errorFun,
                       bool bDecryptText);
    /// "tokenstr" = `tokenstr` as given (the caller wrapped it).
    void uploadPhpPostByEncryTokenstr(const std::string& uploadUrl, const std::optional<std::string>& tokenstr);
    void uploadPhpPostByEncryTokenstr(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                                      const Ref& lt, const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                                      const std::string& sign = "");

    // JSON posts.
    void uploadChannelPhpPost(const std::string& uploadUrl, const Form& formData, const PhpCallback& completeFun,
                              const PhpCallback& errorFun, const std::any& customParam);
    void uploadChannelPhpPost(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                              const PhpCallback& completeFun, const PhpCallback& errorFun,
                              const std::any& customParam, bool bDecryptText);
    void uploadChannelPhpPostTokenstr(const std::string& uploadUrl, const std::optional<std::string>& tokenstr);
    void uploadChannelPhpPostTokenstr(const std::string& uploadUrl, const std::optional<std::string>& tokenstr,
                                      const Ref& lt, const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                                      const std::string& sign = "");

    // Signed image uploads: the bytes, or a local file under the persistent data folder.
    void uploadFile(const std::string& uploadUrl, const std::vector<uint8_t>& bytes, const std::string& saveName,
                    const PhpCallback& completeFun, const PhpCallback& errorFun, const std::any& customParam);
    void uploadFileFromPath(const std::string& uploadUrl, const std::string& str, const std::string& saveName,
                            const PhpCallback& completeFun, const PhpCallback& errorFun, const std::any& customParam);
    void uploadFile(const std::string& uploadUrl, const std::vector<uint8_t>& bytes, const std::string& saveName,
                    const Ref& lt, const Ref& doneFun, const Ref& errorFun);
    void uploadFileFromPath(const std::string& uploadUrl, const std::string& str, const std::string& saveName,
                            const Ref& lt, const Ref& doneFun, const Ref& errorFun);

    /// Removes, newest first and without callbacks, the requests whose upload file is
    /// `uploadUrl` (none: requests without one) and, when given, whose native completion is
    /// `callback`.
    void clearRequest(const std::optional<std::string>& uploadUrl, const PhpCallback& callback = nullptr);
    /// The same for script callers: the same table and, when given, the same done function.
    void clearRequest(const std::optional<std::string>& uploadUrl, const Ref& lt, const Ref& doneFun);
    /// Adds a collected text field; a null or empty key or a null value is ignored; a key
    /// already present throws std::invalid_argument.
    void addUpPHPDataInfo(const std::optional<std::string>& key, const std::optional<std::string>& value);
    void cleanUpPHPDataInfo();
    /// Stops the timer, empties the collected fields and removes every request without callbacks.
    void dispose();

    /// The poll (the timer's callback).
    void onCheckUpload(float deltaTime);

    bool isRunning = false;
    std::vector<std::shared_ptr<UpdateRequest>> uploadList;
    std::optional<UpPHPDataInfo> upPHPDataInfo;

private:
    struct Callbacks {
        Ref table, doneFun, errorFun;
        PhpCallback completeCFun, errorCFun;
        std::any customParam;
        bool bDecryptText = false;
        std::string sign;
    };
    static Callbacks native(const PhpCallback& complete, const PhpCallback& error, const std::any& param,
                            bool bDecryptText);
    static Callbacks script(const Ref& lt, const Ref& doneFun, const Ref& errorFun, bool bDecryptText,
                            const std::string& sign);
    enum class Kind { Form, Json, File, FilePath };
    /// Queues a send: a repeated upload of one local file under one save name while the
    /// first runs is the same request; everything else is a new request.
    void queue(Kind kind, const std::string& url, const std::optional<std::string>& text,
               const std::vector<uint8_t>* bytes, const std::string& saveName, Callbacks cb, const char* label);
    void doCheck();
    void stopCheck();
    static std::string formJson(const Form& form);
};
