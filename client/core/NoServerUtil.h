#pragma once
// Switches for running without servers.
class NoServerUtil {
public:
    /// Used by the scripts only.
    static bool& noServer();
    /// Local-resources-only mode: always reads false; the setter stores a value nothing reads.
    static bool isLocalRes();
    static void setIsLocalRes(bool v);
};
