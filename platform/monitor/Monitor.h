#pragma once
// The account monitor the login screen starts when "ini/common.ini" turns it
// on. The real monitor watches the machine for dangers to the account; this
// stand-in has one rule of its own: at each check it warns with the kind a
// test or the demo set (SetWarnKind; 0, the default, warns of nothing). A
// warning reaches the sink given at creation as (code, kind).
#include <string>
#include <vector>

class IMonitorSink {
public:
    virtual void OnMonitorEvent(int nCode, int nKind) = 0;

protected:
    ~IMonitorSink() = default;
};

class IMonitorManager {
public:
    virtual ~IMonitorManager() = default;
    // The accounts to watch, one at a time.
    virtual void AddAccount(const char* pszAccount) = 0;
    virtual void Start() = 0;
    // Checks the accounts added since the last reset; the kind it warned
    // with (0: none).
    virtual int Check() = 0;
    // Forgets the accounts added.
    virtual void Reset() = 0;
    virtual void Release() = 0;
};

// Creates the process's monitor for a sink (null when one exists already).
IMonitorManager* CreateMonitorManager(IMonitorSink* pSink);
// The process's monitor, or null.
IMonitorManager* QueryMonitorManager();

namespace plat::monitor {
// The kind the next checks warn with (0: none).
void SetWarnKind(int nKind);
// The accounts of the last check, oldest first.
std::vector<std::string> LastAccounts();
} // namespace plat::monitor
