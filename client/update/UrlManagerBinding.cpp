/*
 * Exposes UrlManager and UrlStruct to the scripts. The bind entry point first registers the record
 * class, then fills one module table with the functions and the values, and finally runs the
 * ScriptStatics install step for the same module name. Functions go in directly or through small
 * lambdas where the script's argument type differs from the C++ one. Values go in as constants, as
 * references to the static variables, or as getter and setter pairs. No url logic lives here: a
 * script call ends up in UrlManager's own static members.
 */
#include "luabind/ClassBinder.h"
#include "luabind/ModuleBinder.h"
#include "script/ScriptStatics.h"
#include "update/UpdateBindings.h"
#include "update/UrlManager.h"

namespace {

using S = ScriptStatics;
using U = UrlManager;

// Views the string's bytes without copying them, so the span is valid only while that string lives
// and is not modified. The wrappers below use it within a single call, on a string the caller
// holds.
std::span<const uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The names in quotes are what scripts call, so changing one breaks scripts even when the C++ side
// still compiles. Their mixed capitalisation has to stay as it is.
void bindRoots(luabind::ModuleBinder& m) {
    m.function("getRootUrl", &U::getRootUrl)
        .function("getUrl", &U::getUrl)
        .function("getSingleSerUrl", &U::getSingleSerUrl)
        .function("ResourcesRootPath", &U::ResourcesRootPath)
        .function("getSingleSerRootPath", &U::getSingleSerRootPath)
        .function("GetInlayFilePath", &U::GetInlayFilePath)
        .function("GetServerFilePath", &U::GetServerFilePath)
        .function("GetSingleServerFilePath", &U::GetSingleServerFilePath)
        .function("GetServerRootFilePath", &U::GetServerRootFilePath)
        .function("getLocalResourcePath", &U::getLocalResourcePath)
        .function("resetServerResourcesPath", &U::resetServerResourcesPath)
        .function("initLocalResPath", &U::initLocalResPath)
        .function("GetRealResourcesRootPath", &U::GetRealResourcesRootPath)
        .function("getResByType", &U::getResByType)
        .function("isNewestFileInInlay", &U::isNewestFileInInlay)
        .function("fixFileSuffix", [](const std::optional<std::string>& p) { return U::fixFileSuffix(p); })
        .function("getLuaPath", &U::getLuaPath)
        .function("GetConfigPath", &U::GetConfigPath)
        .function("GetAudioPath", &U::GetAudioPath)
        .function("GetImagesPath", &U::GetImagesPath)
        .function("ModelPath", &U::ModelPath)
        .function("getNewTime", &U::getNewTime)
        .function("initResPath", &U::initResPath)
        .function("ReadResKey", &U::ReadResKey)
        .function("ResDecryptEx",
                  [](const std::string& data, const std::string& path) { return U::ResDecryptEx(bytesOf(data), path); })
        .function("ResEncryptEx", [](const std::string& data) { return U::ResEncryptEx(bytesOf(data)); })
        .function("ResEncrypt", &U::ResEncrypt)
        .function("ResDecrypt", &U::ResDecrypt)
        .function("isEncryptUrl", &U::isEncryptUrl);
}

void bindValues(luabind::ModuleBinder& m) {
    // These values are handed over once, while binding runs. Anything that can change later
    // belongs in the properties below instead.
    const std::pair<const char*, const char*> constants[] = {
        {"resName", U::resName},           {"FIX_SLANT", U::FIX_SLANT},
        {"FIX_FILE_PATH", U::FIX_FILE_PATH}, {"FIX_ANDROID_P", U::FIX_ANDROID_P},
        {"PACK_FILE_NAME", U::PACK_FILE_NAME},
    };
    for (const auto& [name, v] : constants) m.constant(name, v);
    // Bound by the address of the static variable rather than by its present value, unlike the
    // constants above.
    S::refProperty(m, "versionTimestamp", &U::versionTimestamp);
    S::refProperty(m, "FIX_HTTP", &U::FIX_HTTP);
    S::refProperty(m, "FIX_IPHONE", &U::FIX_IPHONE);
    S::refProperty(m, "FIX_RESNAME", &U::FIX_RESNAME);
    S::refProperty(m, "webglDataPath", &U::webglDataPath);
    // Both halves of the pair must be built from the same property name, because getterName and
    // setterName derive the registered names from it. The pair goes through functions, so a
    // script's write passes through setIsEncrypt.
    m.function(S::getterName("isEncrypt"), &U::isEncrypt).function(S::setterName("isEncrypt"), &U::setIsEncrypt);
    m.function(S::getterName("serverRootPath"), &U::serverRootPath)
        .function(S::setterName("serverRootPath"), &U::setServerRootPath);
    m.function(S::getterName("resKey"), [] { return U::resKey(); }).function(S::setterName("resKey"), &U::setResKey);
    // Only a getter is registered for this value and the ones after it, so no setter is offered to
    // the scripts for them here.
    S::getter(m, "serverRes", &U::serverRes);
    S::getter(m, "bInitRootPath", &U::bInitRootPath);
    // The table holds function pointers, not texts: nothing is called while the table is built,
    // and a further endpoint needs just one more row.
    const std::pair<const char*, std::string (*)()> endpoints[] = {
        {"prefixRequestStr", &U::prefixRequestStr},
        {"prefixRequestLoginStr", &U::prefixRequestLoginStr},
        {"prefixRequestServersStr", &U::prefixRequestServersStr},
        {"prefixRequestStateStr", &U::prefixRequestStateStr},
        {"prefixRequestRecomStr", &U::prefixRequestRecomStr},
        {"messageRequestLoginStr", &U::messageRequestLoginStr},
        {"prefixRequestRegisterStr", &U::prefixRequestRegisterStr},
        {"prefixRequestReportUrl", &U::prefixRequestReportUrl},
        {"prefixRequestCenterStr", &U::prefixRequestCenterStr},
    };
    for (const auto& [name, f] : endpoints) S::getter(m, name, f);
}

}  // namespace

void UrlManagerBinding::bind(luabind::LuaState& st) {
    // The resolution's value record: a script-owned copy.
    luabind::ClassBinder<UrlStruct>(st, "UrlStruct")
        .property("type", &UrlStruct::type)
        .property("rsUrl", &UrlStruct::rsUrl)
        .property("basePath", &UrlStruct::basePath)
        .end();
    {
        // The inner block destroys the binder before the install step below runs, so keep that
        // step outside the braces.
        luabind::ModuleBinder m(st, "UrlManager");
        bindRoots(m);
        bindValues(m);
    }
    S::install(st, "UrlManager");
}
