/*
 * Holds at most one monitor for the process. Accounts are added and the monitor started; each
 * Check then copies the accounts for LastAccounts and reports the set kind to the sink.
 */
#include "monitor/Monitor.h"

#include <atomic>
#include <memory>

namespace {

// The warning's code: this stand-in knows one danger.
constexpr int kWarnCode = 1;

std::atomic<int> g_nWarnKind{0};
std::vector<std::string> g_vecLast;

class CMonitor final : public IMonitorManager {
public:
    explicit CMonitor(IMonitorSink* pSink) : m_pSink(pSink) {}
    void AddAccount(const char* pszAccount) override {
        m_vecAccounts.emplace_back(pszAccount != nullptr ? pszAccount : "");
    }
    void Start() override { m_bStarted = true; }
    int Check() override {
        // Copied before the early return, so LastAccounts is filled even when nothing is warned
        // of.
        g_vecLast = m_vecAccounts;
        const int nKind = g_nWarnKind.load();
        if (!m_bStarted || nKind == 0)
            return 0;
        if (m_pSink != nullptr)
            m_pSink->OnMonitorEvent(kWarnCode, nKind);
        return nKind;
    }
    // The monitor stays started.
    void Reset() override { m_vecAccounts.clear(); }
    void Release() override;

private:
    IMonitorSink* m_pSink;
    std::vector<std::string> m_vecAccounts;
    bool m_bStarted = false;
};

std::unique_ptr<CMonitor> g_pMonitor;

void CMonitor::Release() {
    // Destroys the object whose method is running, so no member may be touched afterwards.
    g_pMonitor.reset(); // this object ends here
}

} // namespace

IMonitorManager* CreateMonitorManager(IMonitorSink* pSink) {
    if (g_pMonitor)
        return nullptr;
    // Ownership stays here: callers end the monitor through Release, not delete.
    g_pMonitor = std::make_unique<CMonitor>(pSink);
    return g_pMonitor.get();
}

IMonitorManager* QueryMonitorManager() {
    return g_pMonitor.get();
}

namespace plat::monitor {

void SetWarnKind(int nKind) {
    g_nWarnKind = nKind;
}

std::vector<std::string> LastAccounts() {
    return g_vecLast;
}

} // namespace plat::monitor
