/*
 * Registers AESClass with the script side: a default constructor, the key and content helpers, and
 * the encrypt, decrypt and SDK-text calls. Lambdas stand in where the C++ signature takes a string
 * view or is overloaded, since a script value arrives as an owned string or map.
 */
#include "luabind/ClassBinder.h"
#include "update/AESClass.h"
#include "update/UpdateBindings.h"

void AESClassBinding::bind(luabind::LuaState& st) {
    using A = AESClass;
    // Scripts pass the cipher mode and padding as their numbers (CBC 1 .. CTS 5, None 1 .. ISO10126 5).
    luabind::ClassBinder<A>(st, "AESClass")
        .constructor<>()
        .function("randomKeyAndEncryContent", &A::randomKeyAndEncryContent)
        .function("getDecryptPhpContent", &A::getDecryptPhpContent)
        .function("getRandomChats", &A::getRandomChats)
        .function("AesEncrypt", [](const std::optional<std::string>& str, const std::string& key, CipherMode mode,
                                   PaddingMode pad) -> std::optional<std::string> {
            // An absent text is answered as absent before the cipher is reached, because
            // dereferencing an empty optional is undefined.
            if (!str) return std::nullopt;
            return A::AesEncrypt(std::string_view(*str), key, mode, pad);
        })
        .function("AesDecrypt", [](const std::optional<std::string>& str, const std::string& key, CipherMode mode,
                                   PaddingMode pad) -> std::optional<std::string> {
            if (!str) return std::nullopt;
            return A::AesDecrypt(std::string_view(*str), key, mode, pad);
        })
        .function("decodeSdkStrToJson", [](const std::string& s) { return A::decodeSdkStrToJson(std::string_view(s)); })
        .function("decodeSdkStrToJson",
                  [](const std::map<std::string, std::string>& dic) { return A::decodeSdkStrToJson(dic); })
        .end();
}
