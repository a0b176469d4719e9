#pragma once
// One web-server request of the upload queue: a form post, a JSON post or a signed image
// upload, with the caller's callbacks (a script table and two script functions, or two
// native callbacks) and the state the queue's poll reads.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Delegate.h"

namespace engine {
class WebRequest;
}
namespace luabind {
class LuaRef;
}

using PhpCallback = engine::Delegate<void(const std::string&, const std::any&)>;
using PhpPostCompleteCallBack = PhpCallback;
using PhpPostErrorCallBack = PhpCallback;

class UpdateRequest {
public:
    /// Seconds after the send at which a running request counts as timed out.
    static constexpr float TIME_OUT = 10.0f;
    enum Done : int32_t { RUNNING = 0, FAILED = 1, DONE = 2, TIMED_OUT = 3 };

    ~UpdateRequest();

    std::shared_ptr<luabind::LuaRef> table;
    std::shared_ptr<luabind::LuaRef> doneFun;
    std::shared_ptr<luabind::LuaRef> errorFun;
    PhpPostCompleteCallBack completeCFun;
    PhpPostErrorCallBack errorCFun;
    std::any customParam;
    /// The local path of a file upload; empty for every other request.
    std::string uploadFileName;
    bool isDispose = false;
    /// The form's "tokenstr" value; none for JSON posts and uploads.
    std::optional<std::string> tokenstr;
    std::string upSaveName;
    bool bDecryptText = false;
    std::string sign;
    std::shared_ptr<engine::WebRequest> www;
    /// Real seconds since start-up at the send.
    float st = 0;

    /// Posts the form whose one field "tokenstr" is `str` (no field for none or empty); 0.
    int32_t updatePhpPost(const std::string& url, const std::optional<std::string>& str);
    /// Posts the text as "application/json"; 0. Throws std::invalid_argument for none.
    int32_t updateChannelPhpPost(const std::string& url, const std::optional<std::string>& str);
    /// Uploads the image bytes as a signed multipart form; 0.
    int32_t updateFile(const std::string& url, const std::vector<uint8_t>& bytes, const std::string& saveName);
    /// Uploads the local file; 2 (nothing sent) when it cannot be read.
    int32_t updateFileFromPath(const std::string& url, const std::string& str, const std::string& saveName);
    /// The url for the signed form (the fields are part of the form): `url` unchanged.
    static std::string getUploadUrl(const std::string& url) { return url; }
    /// Lower-case hex MD5 of role id, time and key joined without separators.
    static std::string getSign(const std::string& roleId, const std::string& time, const std::string& key);

    /// RUNNING, FAILED, DONE or TIMED_OUT (more than TIME_OUT seconds after the send).
    int32_t isDone();
    /// Hands the answer (unwrapped when asked) to the script, then the native callback.
    void callDone();
    /// Hands the error text (`str`, else the web request's own) to the script, then the
    /// native callback.
    void callError(const std::optional<std::string>& str);
    /// The answer text; none without a request.
    std::optional<std::string> getRs() const;
    /// Forgets the callbacks and abandons the transfer.
    void dispose();

private:
    void send(std::shared_ptr<engine::WebRequest> request);
    /// Script callback first, native second.
    void report(bool done, const std::string& text);
};
