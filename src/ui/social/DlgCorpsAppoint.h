#pragma once
// The appointment chooser (dialog 399) the leader sees after pressing confer
// for a member: the vice-leader's seat and the officer seats the legion has,
// each with its price and whether it is taken. The choice goes back to the
// member page, which asks and sends.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

class CDlgCorpsMember;

enum : unsigned {
    CORPSAPPOINT_IDC_TITLE = 2987,
    CORPSAPPOINT_IDC_VICE = 2840,
    CORPSAPPOINT_IDC_OK = 2986,
    CORPSAPPOINT_IDC_CANCEL = 2839,
};

class CDlgCorpsAppoint : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsAppoint;
    static constexpr unsigned OWNER = IDD_CDlgCorpsMember;
    static constexpr std::size_t NAME_SIZE = 100;

    CDlgCorpsAppoint() : CMyYvDialog(IDD) {}

    void SetMemberPage(CDlgCorpsMember* pPage) { m_pMemberPage = pPage; }

    YV_DIALOG_HOOKS();
    // The title and the seats from the hero's seat records; nothing while
    // hidden.
    void Refresh() override;

    // An empty or missing name keeps the one before.
    void SetTargetName(const char* pszName);
    const std::string& GetTargetName() const { return m_strTarget; }

    void OnViceLeaderSeat();
    void OnOfficerSeat(std::uint32_t nRank);

    const std::string& GetTitle() const { return m_staTitle.GetWindowText(); }
    // The seat's button and price line, by seat index 0 to 3 (980, 880, 840,
    // 680).
    const CMyYvButton& GetSeatButton(int nSeat) const { return m_btnSeat[nSeat]; }
    const CMyYvStatic& GetPriceLine(int nSeat) const { return m_staPrice[nSeat]; }

private:
    void OnShown() override;

    CDlgCorpsMember* m_pMemberPage = nullptr;
    std::string m_strTarget;
    CMyYvStatic m_staTitle;
    CMyYvButton m_btnVice;
    CMyYvButton m_btnSeat[4];
    CMyYvStatic m_staPrice[4];
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
};
