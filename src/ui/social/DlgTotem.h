#pragma once
// The legion totem windows as far as the command rows drive them: the totem
// list (dialog 356) with its page and its registration part, the
// registration window (dialog 357) with its mode, and the legion totem
// window (dialog 407) with its slots.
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
    void RefreshRegistration() { ++m_nRegistrationRefreshes; }
    unsigned GetRegistrationRefreshCount() const { return m_nRegistrationRefreshes; }

private:
    std::uint32_t m_dwPage = 0;
    std::uint16_t m_usKind = 0;
    unsigned m_nRegistrationRefreshes = 0;
    int m_nSpeciesToOpen = -1;
};

class CDlgTotemRegister : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 357;
    static constexpr unsigned OWNER = 349;

    CDlgTotemRegister() : CMyYvDialog(IDD) {}

    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    void KeepCancel(std::uint32_t idPhantling) { m_idCancel = idPhantling; }
    std::uint32_t GetCancel() const { return m_idCancel; }
    // UI 153: cancels the kept Phantling's registration.
    void CancelRegister();

private:
    int m_nMode = 0;
    std::uint32_t m_idCancel = 0;
};

class CDlgCorpsTotem : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 407;
    static constexpr unsigned OWNER = 349;

    CDlgCorpsTotem() : CMyYvDialog(IDD) {}

    void RefreshSlots() { ++m_nSlotRefreshes; }
    unsigned GetSlotRefreshCount() const { return m_nSlotRefreshes; }
    void KeepCancel(std::uint32_t idPhantling) { m_idPending = idPhantling; }
    std::uint32_t GetPending() const { return m_idPending; }
    // UI 164: cancels the pending Phantling's registration once.
    void CancelRegister();

private:
    unsigned m_nSlotRefreshes = 0;
    std::uint32_t m_idPending = 0;
};
