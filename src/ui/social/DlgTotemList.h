#pragma once
// The legion's totem list (dialog 356) as far as the command rows drive it:
// its page and its registration part.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgTotemList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 356;
    static constexpr unsigned OWNER = 349;

    CDlgTotemList() : CMyYvDialog(IDD) {}

    // Asks the server for the page the list shows.
    void QueryPage();
    // The species the player chose to open (-1: none); the box's answer asks
    // the server to open it, nothing when none is chosen.
    void SetSpeciesToOpen(int nSpecies) { m_nSpeciesToOpen = nSpecies; }
    int GetSpeciesToOpen() const { return m_nSpeciesToOpen; }
    void QueryDetail();
    void SetPage(std::uint32_t dwPage, std::uint16_t usKind) {
        m_dwPage = dwPage;
        m_usKind = usKind;
    }
    void RefreshList() { Refresh(); }
    // What the list is opened for (1: the legion's totems).
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void RefreshRegistration() { ++m_nRegistrationRefreshes; }
    unsigned GetRegistrationRefreshCount() const { return m_nRegistrationRefreshes; }

private:
    std::uint32_t m_dwPage = 0;
    std::uint16_t m_usKind = 0;
    unsigned m_nRegistrationRefreshes = 0;
    int m_nSpeciesToOpen = -1;
    int m_nMode = 0;
};
