// The web-server request queue for the scripts: every form a script can call. Script
// callbacks are a table and two functions (called as fun(table, text, sign)); native
// callbacks are two functions called as fun(text, customParam). Where both kinds share an
// argument count, the argument in the table's place decides: a table is the script form,
// a function or nil the native one (of the five-argument forms, a table with a boolean
// fifth argument is the collected-fields one). An image to upload is a string: one holding
// a control character (every PNG does) is the image's bytes, any other names a local file.
#include "luabind/ClassBinder.h"
#include "luabind/DelegateFactory.h"
#include "luabind/LuaRef.h"
#include "update/UpdateBindings.h"
#include "update/UploadManager.h"

namespace {
using U = UploadManager;
using Ref = std::shared_ptr<luabind::LuaRef>;
using Text = std::optional<std::string>;

/// A script table in the place of `lt` (only a table fits).
struct ScriptTable {
    Ref ref;
};
/// A native callback that must be given (only a function fits).
struct GivenCallback {
    PhpCallback fn;
};
}  // namespace

namespace luabind {
template <>
struct Stack<ScriptTable> {
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TTABLE; }
    static ScriptTable get(lua_State* L, int idx) { return {makeRef(L, idx)}; }
    static std::string name() { return "table"; }
};
template <>
struct Stack<GivenCallback> {
    static bool is(lua_State* L, int idx) { return lua_type(L, idx) == LUA_TFUNCTION; }
    static GivenCallback get(lua_State* L, int idx) { return {Stack<PhpCallback>::get(L, idx)}; }
    static std::string name() { return "function"; }
};
}  // namespace luabind

namespace {
using Binder = luabind::ClassBinder<U>;
using Send = void (U::*)(const std::string&, const Text&, const Ref&, const Ref&, const Ref&, bool, const std::string&);

// The three script forms of a token send: (url, token), (url, token, lt, doneFun, errorFun,
// bDecryptText) and (url, token, sign, lt, doneFun, errorFun, bDecryptText).
void tokenForms(Binder& b, const char* name, Send send) {
    b.method(name, [send](U& u, const std::string& url, const Text& token) {
         (u.*send)(url, token, nullptr, nullptr, nullptr, false, "");
     })
        .method(name, [send](U& u, const std::string& url, const Text& token, const ScriptTable& lt, const Ref& done,
                             const Ref& err, bool decrypt) { (u.*send)(url, token, lt.ref, done, err, decrypt, ""); })
        .method(name, [send](U& u, const std::string& url, const Text& token, const std::string& sign,
                             const ScriptTable& lt, const Ref& done, const Ref& err,
                             bool decrypt) { (u.*send)(url, token, lt.ref, done, err, decrypt, sign); });
}

/// The image's bytes rather than a path: no path holds a control character.
bool isImageBytes(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
}  // namespace

void UploadManagerBinding::bind(luabind::LuaState& st) {
    Binder b(st, "UploadManager");
    b.constructor<>().singleton(&U::getInstance);
    // (url, token) is tried before (url, info): nil goes to the token form.
    tokenForms(b, "uploadPhpPost", &U::uploadPhpPost);
    tokenForms(b, "uploadPhpPostByEncryTokenstr", &U::uploadPhpPostByEncryTokenstr);
    tokenForms(b, "uploadChannelPhpPostTokenstr", &U::uploadChannelPhpPostTokenstr);
    b.method("uploadPhpPost", [](U& u, const std::string& url, const UpPHPDataInfo* info) { u.uploadPhpPost(url, info); })
        .method("uploadPhpPost",
                [](U& u, const std::string& url, const ScriptTable& lt, const Ref& done, const Ref& err,
                   bool decrypt) { u.uploadPhpPost(url, lt.ref, done, err, decrypt); })
        .method("uploadPhpPost",
                [](U& u, const std::string& url, const std::optional<U::Form>& formData, const PhpCallback& complete,
                   const PhpCallback& error,
                   const std::any& param) { u.uploadPhpPost(url, formData, complete, error, param); })
        .method("uploadPhpPost",
                [](U& u, const std::string& url, const UpPHPDataInfo* info, const PhpCallback& complete,
                   const PhpCallback& error, const std::any& param) { u.uploadPhpPost(url, info, complete, error, param); })
        .method("uploadPhpPost",
                [](U& u, const std::string& url, const Text& token, const PhpCallback& complete,
                   const PhpCallback& error, const std::any& param,
                   bool decrypt) { u.uploadPhpPost(url, token, complete, error, param, decrypt); })
        .method("uploadFile",
                [](U& u, const std::string& url, const std::string& image, const std::string& saveName,
                   const ScriptTable& lt, const Ref& done, const Ref& err) {
                    if (isImageBytes(image)) u.uploadFile(url, bytesOf(image), saveName, lt.ref, done, err);
                    else u.uploadFileFromPath(url, image, saveName, lt.ref, done, err);
                })
        .method("uploadFile",
                [](U& u, const std::string& url, const std::string& image, const std::string& saveName,
                   const PhpCallback& complete, const PhpCallback& error, const std::any& param) {
                    if (isImageBytes(image)) u.uploadFile(url, bytesOf(image), saveName, complete, error, param);
                    else u.uploadFileFromPath(url, image, saveName, complete, error, param);
                })
        .method("clearRequest", [](U& u, const Text& url) { u.clearRequest(url); })
        .method("clearRequest", [](U& u, const Text& url, const GivenCallback& callback) { u.clearRequest(url, callback.fn); })
        .method("clearRequest", [](U& u, const Text& url, const Ref& lt) { u.clearRequest(url, lt, nullptr); })
        .method("clearRequest",
                [](U& u, const Text& url, const Ref& lt, const Ref& done) { u.clearRequest(url, lt, done); })
        .method("addUpPHPDataInfo", &U::addUpPHPDataInfo)
        .method("cleanUpPHPDataInfo", &U::cleanUpPHPDataInfo)
        .method("dispose", &U::dispose);
}
