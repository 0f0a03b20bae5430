#pragma once
// Counts the records the client hands to processing, by type, while the
// object lives. A wait for a served record's effect can then also wait for
// the record itself: an effect that an earlier record already left in place
// (a window still shown, a value still set) would otherwise end the wait
// before the record arrived, and on a busy machine it arrives later, in the
// middle of the test's next step. The host it replaces keeps every call.
// Header only: the programs that use it link the network layer.
#include "network/NetworkHost.h"

#include <cstdint>
#include <map>

namespace testsupport {

class RecordArrivals : public INetworkHost {
public:
    RecordArrivals() : m_prev(NetworkHost()) { SetNetworkHost(this); }
    ~RecordArrivals() override { SetNetworkHost(&m_prev); }
    RecordArrivals(const RecordArrivals&) = delete;
    RecordArrivals& operator=(const RecordArrivals&) = delete;

    int Count(std::uint16_t type) const {
        const auto it = m_counts.find(type);
        return it != m_counts.end() ? it->second : 0;
    }

    std::uint32_t GetHeroId() override { return m_prev.GetHeroId(); }
    std::uint32_t GetCountdownValue() override { return m_prev.GetCountdownValue(); }
    bool IsNetworkGuardSet() override { return m_prev.IsNetworkGuardSet(); }
    int GetHeroTeam(std::uint32_t* ids, int nMax) override { return m_prev.GetHeroTeam(ids, nMax); }
    void ShowLoginText(const char* pszText) override { m_prev.ShowLoginText(pszText); }
    void OnRecordSent(std::uint16_t nType, int nSize) override {
        m_prev.OnRecordSent(nType, nSize);
    }
    void OnRecordReceived(std::uint16_t nType, int nSize) override {
        ++m_counts[nType];
        m_prev.OnRecordReceived(nType, nSize);
    }

private:
    INetworkHost& m_prev;
    std::map<std::uint16_t, int> m_counts;
};

} // namespace testsupport
