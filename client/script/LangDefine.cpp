/*
 * Looks up start-up texts in a fixed map held by an engine singleton and returns a copy, or an
 * empty optional when the id has no entry.
 */
#include "script/LangDefine.h"

#include <map>

#include "engine/Singletons.h"

namespace {

// Texts such as ids 3, 12 and 15 contain the placeholder {1}. getValue returns them as written, so
// putting a value in is left to its caller.
struct LangDefineState {
    LangDefineState()
        : dic{
              {1, "确认"},
              {2, "取消"},
              {3, "需要下载{1}资源，是否继续？"},
              {4, "连接服务器失败"},
              {5, "重连"},
              {6, "您与服务器断开连接了，请点击【重连】尝试一次"},
              {7, "发现新版本，是否下载更新新版本？"},
              {8, "取消"},
              {9, "取消"},
              {10, "取消"},
              {11, "取消"},
              {12, "资源更新{1}%"},
              {13, "检查资源更新……"},
              {14, "更新出了问题，请检查网络连接，或者寻求客服帮助"},
              {15, "解压资源{1}%（不消耗流量）"},
              {16, "获取服务器列表失败，请检查网络连接，或者寻求客服帮助"},
              {17, "发现新版本，更新需要消耗流量，建议在wifi下更新资源，是否下载更新新版本？"},
              {18, "提示"},
              {19, "《健康游戏忠告》"},
              {20, "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
                   "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"},
          } {}
    std::map<int32_t, std::string> dic;
};

}  // namespace

std::optional<std::string> LangDefine::getValue(int32_t v) {
    const auto& dic = engine::Singletons::get<LangDefineState>().dic;
    auto it = dic.find(v);
    if (it == dic.end()) return std::nullopt;
    return it->second;
}
