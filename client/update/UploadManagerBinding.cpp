// The web-server request queue for the scripts: every form a script can call, with a script
// table and two script functions as callbacks (called as fun(table, text, sign)). A file
// upload from the scripts names a local file under the persistent data folder.
#include "luabind/ClassBinder.h"
#include "luabind/LuaRef.h"
#include "update/UpdateBindings.h"
#include "update/UploadManager.h"

namespace {
using U = UploadManager;
using Ref = std::shared_ptr<luabind::LuaRef>;
using Text = std::optional<std::string>;
}  // namespace

namespace {
using Binder = luabind::ClassBinder<U>;
using Send = void (U::*)(const std::string&, const Text&, const Ref&, const Ref&, const Ref&, bool, const std::string&);

// The three script forms of a token send: (url, token), (url, token, lt, doneFun, errorFun,
// bDecryptText) and (url, token, sign, lt, doneFun, errorFun, bDecryptText).
void tokenForms(Binder& b, const char* name, Send send) {
    b.method(name, [send](U& u, const std::string& url, const Text& token) {
         (u.*send)(url, token, nullptr, nullptr, nullptr, false, "");
     })
        .method(name, [send](U& u, const std::string& url, const Text& token, const Ref& lt, const Ref& done,
                             const Ref& err, bool decrypt) { (u.*send)(url, token, lt, done, err, decrypt, ""); })
        .method(name, [send](U& u, const std::string& url, const Text& token, const std::string& sign, const Ref& lt,
                             const Ref& done, const Ref& err,
                             bool decrypt) { (u.*send)(url, token, lt, done, err, decrypt, sign); });
}
}  // namespace

void UploadManagerBinding::bind(luabind::LuaState& st) {
    Binder b(st, "UploadManager");
    b.constructor<>().singleton(&U::getInstance);
    tokenForms(b, "uploadPhpPost", &U::uploadPhpPost);
    tokenForms(b, "uploadPhpPostByEncryTokenstr", &U::uploadPhpPostByEncryTokenstr);
    tokenForms(b, "uploadChannelPhpPostTokenstr", &U::uploadChannelPhpPostTokenstr);
    b.method("uploadPhpPost",
             [](U& u, const std::string& url, const Ref& lt, const Ref& done, const Ref& err, bool decrypt) {
                 u.uploadPhpPost(url, lt, done, err, decrypt);
             })
        .method("uploadFile", [](U& u, const std::string& url, const std::string& path, const std::string& saveName,
                                 const Ref& lt, const Ref& done,
                                 const Ref& err) { u.uploadFileFromPath(url, path, saveName, lt, done, err); })
        .method("clearRequest", [](U& u, const Text& url) { u.clearRequest(url); })
        .method("clearRequest", [](U& u, const Text& url, const Ref& lt) { u.clearRequest(url, lt, nullptr); })
        .method("clearRequest",
                [](U& u, const Text& url, const Ref& lt, const Ref& done) { u.clearRequest(url, lt, done); })
        .method("addUpPHPDataInfo", &U::addUpPHPDataInfo)
        .method("cleanUpPHPDataInfo", &U::cleanUpPHPDataInfo)
        .method("dispose", &U::dispose);
}
