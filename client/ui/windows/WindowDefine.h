/*
 * Gives the names under which framework windows are requested, so that openers and the window
 * manager compare the same text.
 */
#pragma once
// The window names the framework itself opens. Names beginning with "Lua_" are script
// windows; the others are native.
struct WindowDefine {
    static constexpr const char* StartWindow = "Lua_StartWindow";
    static constexpr const char* ServerSelectWindow = "Lua_ServerSelectWindow";
    static constexpr const char* CreateRoleWindow = "Lua_CreateRoleWindow";
    static constexpr const char* AgeTipsWindow = "Lua_AgeTipsWindow";
    // A native name has to be registered in WindowMananger::registerNativeWindows as well. The
    // prefix itself is not tested when a window opens: a name without an entry in the manager's
    // table is treated as a script window.
    static constexpr const char* LoginBgWindow = "LoginBgWindow";
    static constexpr const char* ClickEffectWindow = "ClickEffectWindow";
    static constexpr const char* LuaLoadingScreenWindow = "Lua_LoadingScreenWindow";
    static constexpr const char* LuaLoadingEffectWindow = "Lua_LoadingEffectWindow";
    static constexpr const char* LoadingScreenWindow = "LoadingScreenWindow";
    static constexpr const char* VideoLoadingScreenWindow = "VideoLoadingScreenWindow";
    static constexpr const char* OperateAlertWindow = "OperateAlertWindow";
    static constexpr const char* TipsWindow = "TipsWindow";
    static constexpr const char* LiuHaiMaskWindow = "LiuHaiMaskWindow";
    static constexpr const char* LoadTipsWindow = "LoadTipsWindow";
    static constexpr const char* MapClickWindow = "MapClickWindow";
};
