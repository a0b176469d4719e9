#pragma once
// The queue of web-server requests. Web requests arrive with the web-services work;
// until then every post fails at once through its error handler, so a start-up step
// that waits for an answer advances as on a failed request.
#include <any>
#include <map>
#include <string>

#include "engine/Delegate.h"

using PhpCallback = engine::Delegate<void(const std::string&, const std::any&)>;

class UploadManager {
public:
    static UploadManager* getInstance();
    /// Sends the form wrapped as "tokenstr"; nothing for an empty url.
    void uploadPhpPost(const std::string& uploadUrl, const std::map<std::string, std::string>& formData,
                       const PhpCallback& completeFun, const PhpCallback& errorFun, const std::any& customParam);

    int posts = 0;
};
