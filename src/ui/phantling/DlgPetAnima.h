#pragma once
// The soul signing list (dialog 410): the hero's Phantlings nine a page,
// each with its face, stars, name and the state of its soul contract. In
// mode 0 (signing) every own Phantling is listed and one that is not signed,
// or whose unchaining is pending, can be signed (again); in mode 1
// (unchaining) only the signed ones are listed and a signed one can be
// unchained. The choice goes to the shared message box, whose OK sends the
// request; the window hides when it asks.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CPhantling;

// The contract bits of a Phantling's flag word.
constexpr std::uint32_t PHANTLING_FLAG_SOUL_SIGNED = 8;
constexpr std::uint32_t PHANTLING_FLAG_SOUL_UNCHAINING = 16;

class CDlgPetAnima : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetAnima;
    static constexpr unsigned OWNER = 130;
    static constexpr int SLOTS = 9;
    enum : int { MODE_SIGN = 0, MODE_UNCHAIN = 1 };
    enum : unsigned {
        IDC_PAGE = 1831,
        IDC_PREV = 1602,
        IDC_NEXT = 1603,
        IDC_OK = 1610,
        IDC_CLOSE = 1692,
        IDC_CLOSE_X = 1842,
        IDC_HELP = 1621,
    };

    struct SSlot {
        std::uint32_t idPhantling = 0;
        CMyYvImage face;
        CMyYvStatic stars;
        CMyYvStatic name;
        CMyYvButton sign;
        CMyYvButton unchain;
        CMyYvButton mark;
        // The dialog lacks the ninth slot's mark: that one is never added.
        bool bMarkAdded = false;
    };

    CDlgPetAnima() : CMyYvDialog(IDD) {}

    // The opening command's mode; the window starts on page 0 without a
    // choice.
    void Open(int nMode);
    int GetMode() const { return m_nMode; }
    int GetPage() const { return m_nPage; }
    int GetCount() const { return m_nCount; }
    std::uint32_t GetSelected() const { return m_idSelected; }
    const SSlot& GetSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    // The control ids of slot i (0-8).
    static unsigned FaceId(int i);
    static unsigned SignId(int i);
    static unsigned UnchainId(int i);
    static unsigned MarkId(int i);

    void Refresh() override;
    void OnOK();
    void OnPrevPage();
    void OnNextPage();

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    bool IsEligible(const CPhantling& p) const;
    // Whether the mode lets the player choose P.
    bool IsChoosable(const CPhantling& p) const;
    // Opens the box that suits P in the mode; false when P has nothing to
    // ask.
    bool Ask(const CPhantling& p);
    void SetSlot(int i, const CPhantling& p);
    void ClearSlot(int i);
    void SelectSlot(int i);
    void UpdateSelection();
    void TurnPage(int nStep);
    // The slot whose control the id is, or -1; pnRole gets 0 face, 1 sign,
    // 2 unchain.
    static int SlotOfCtrl(unsigned nId, int* pnRole);
    const CPhantling* SlotPhantling(int i) const;

    int m_nMode = MODE_SIGN;
    int m_nPage = 0;
    int m_nCount = 0;
    std::uint32_t m_idSelected = 0;
    std::array<SSlot, SLOTS> m_slots;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev, m_btnNext, m_btnOk;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnCloseX, m_btnHelp;
};
