#include "chatext/ChatExt.h"

#include "trace/Journal.h"

#include <mutex>

namespace plat::chatext {
namespace {

std::mutex g_mutex;
std::vector<ChatExtCall> g_calls;

class CChatMgr final : public IChatMgr {
public:
    void ShowPlayerCard(const SChatPlayerCard& card) override {
        if (!plat::IsRecording(plat::JournalKind::ChatExt))
            return;
        std::lock_guard lock(g_mutex);
        plat::JournalAppend(g_calls, ChatExtCall{"card", card, {}, 0});
    }
    void ResetTeamChat(const char* pszText, int nFlag) override {
        if (!plat::IsRecording(plat::JournalKind::ChatExt))
            return;
        std::lock_guard lock(g_mutex);
        plat::JournalAppend(g_calls, ChatExtCall{"team", {}, pszText ? pszText : "", nFlag});
    }
};

} // namespace

std::vector<ChatExtCall> Calls() {
    std::lock_guard lock(g_mutex);
    return g_calls;
}

void Reset() {
    std::lock_guard lock(g_mutex);
    g_calls.clear();
}

} // namespace plat::chatext

IChatMgr* ChaterInfoMgrQuery() {
    static plat::chatext::CChatMgr s_mgr;
    return &s_mgr;
}
