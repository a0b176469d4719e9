#pragma once
// Names and locations of the version files, file lists, marker files and app files of the
// update flow. Getters marked cached make their value on the first call and keep it for
// the process, so later changes of the roots are not seen.
#include <string>

class AutoUpdateDefine {
public:
    static constexpr int INLAY_RES = 2;
    static constexpr const char* INLAY_VERSION_NAME = "unPackageVersion.txt";
    static constexpr const char* LIST_NAME = "update.data";
    static constexpr const char* LOCAL_VERSION_NAME = "resVersion.txt";
    static constexpr const char* SERVER_VERSION_NAME = "version_android.txt";
    static constexpr const char* SERVER_LIST_NAME = "all_android.data";
    static constexpr const char* UNPACK_STATE_NAME = "unpackFile.txt";
    static constexpr const char* APP_VERSION_NAME = "appVersion.txt";

    /// Cached: R + "/update.data", R + "/unpackFile.txt", R + "/resVersion.txt".
    static std::string localAllFile();
    static std::string localUnpackState();
    static std::string localResFile();
    /// S + "/resVersion.txt", S + "/update.data".
    static std::string localSingleSerResFile();
    static std::string localSingleSerAllFile();
    /// Cached: W + "/version_android.txt", W + "/all_android.data".
    static std::string serverVersionFile();
    static std::string serverAllFile();
    /// FIX_HTTP + cdn_server + "/" + serverResRoot + "/muResources" + the file.
    static std::string webSingleSerVersionFile();
    static std::string webSingleSerAllFile();
    /// Cached: the unpack replacement of the package file, else its package path.
    static std::string inlayVersionFile();
    static std::string inlayFileList();
    static std::string inlayPackFile();
    /// getRootUrl() + "/app/murel_" + package name + ".apk".
    static std::string serverAppFile();
    /// R + "/murel_" + package name + ".apk".
    static std::string localAppFile();
    static std::string localAppVersionFile();
};
