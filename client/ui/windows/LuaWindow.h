#pragma once
// The proxy of a window written in Lua. Every property is read from a key of the window's
// script table, and depth, activation, showing data and disposal are forwarded to functions
// of the table. A key that is missing or whose text does not parse reads false, 0 or none
// and is logged once per window and key.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ui/windows/IWindow.h"

namespace luabind {
class LuaValueRef;
}
namespace engine {
class SceneObject;
}

class LuaWindow : public IWindow, public std::enable_shared_from_this<LuaWindow> {
public:
    LuaWindow(std::string winName, std::string windowClass);

    std::string winName() override;
    void setWinName(const std::string& name) override { _winName = name; }
    int32_t layer() override;
    bool processed() override { return _processed; }
    void setProcessed(bool v) override { _processed = v; }
    bool isStickTop() override;
    bool isFullSizeWin() override;
    bool isFullPaving() override;
    bool isSingleShowWin() override;
    bool showBlackMask() override;
    bool active() override { return _bActive; }
    /// Acts on a change only: calls "resetActive" when the table has content, then posts
    /// "WINDOW_ACTIVE_STATE".
    void setActive(bool v) override;
    int32_t windowDepth() override { return _depth; }
    std::string openSound() override;
    std::string closeSound() override;
    int32_t winSceneId() override;
    int32_t childIndex() override { return _childIndex; }
    void setChildIndex(int32_t i) override { _childIndex = i; }
    bool bInitComplete() override;
    bool showWinBgComplete() override;
    void updateWindowDepth(int32_t depth, int32_t zIndex) override;
    void setBlackMaskFun(bool value) override;
    void dispose() override;
    void clear(bool bShow) override;
    void setShowData(const std::any& data) override;
    void initPreLoadRes() override;

    void setWinTable(std::shared_ptr<luabind::LuaValueRef> table) { _table = std::move(table); }
    const std::shared_ptr<luabind::LuaValueRef>& getWinTable() const { return _table; }
    /// The table's "windowObj" and "content"; null without table.
    std::shared_ptr<engine::SceneObject> windowObj();
    std::shared_ptr<engine::SceneObject> content();

    std::string windowClass;

private:
    /// The text of a key: booleans "True"/"False", numbers in decimal; none for nil.
    std::optional<std::string> keyText(const char* key);
    bool readBool(const char* key, bool noTable);
    int32_t readInt(const char* key);
    std::shared_ptr<engine::SceneObject> readObject(const char* key);
    /// Calls the table function `key` with the table first; skipped when not a function.
    template <class... A>
    void callTable(const char* key, A&&... args);
    void complain(const char* key, const std::string& why);

    std::shared_ptr<luabind::LuaValueRef> _table;
    std::string _winName;
    int32_t _childIndex = 0;
    bool _bActive = true;
    int32_t _depth = 0;
    bool _processed = false;
    std::set<std::string> complained_;
};
