#pragma once
// The trade between two players (dialog 137): the partner's offer above, the
// hero's below, each in a 4 x 3 grid with its pages, the amounts of money and
// the second currency, the amount confirmation and the agreement. The trade
// itself is the hero's (its goods, amounts and requests); this window turns
// drops, typed amounts and presses into the hero's trade operations and
// never sends a request itself.
#include "ui/base/DragManager.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

// The control ids of layout 137.
enum : unsigned {
    TRADE_IDC_AGREE = 1139,
    TRADE_IDC_OTHER_GRID = 1140,
    TRADE_IDC_OWN_GRID = 1141,
    TRADE_IDC_OTHER_MONEY = 1142,
    TRADE_IDC_OTHER_PAGE = 1143,
    TRADE_IDC_OWN_PAGE = 1144,
    TRADE_IDC_CONFIRM = 1145,
    TRADE_IDC_OTHER_NAME = 1146,
    TRADE_IDC_OTHER_PAGES = 1147,
    TRADE_IDC_OWN_PAGES = 1148,
    TRADE_IDC_OTHER_LEVEL = 1149,
    TRADE_IDC_OTHER_EMONEY = 1150,
    TRADE_IDC_OTHER_CONFIRMED = 1151,
    TRADE_IDC_OTHER_NOBILITY = 1182,
    TRADE_IDC_OWN_NOBILITY = 1183,
    TRADE_IDC_OTHER_UP = 1385,
    TRADE_IDC_OTHER_DOWN = 1386,
    TRADE_IDC_OWN_UP = 1387,
    TRADE_IDC_MONEY = 1570,
    TRADE_IDC_CLOSE2 = 1571,
    TRADE_IDC_OWN_DOWN = 1572,
    TRADE_IDC_EMONEY = 1573,
    TRADE_IDC_CLOSE = 1138,
    TRADE_IDC_HELP = 1667,
};

class CDlgTrade : public CMainWindow<IDD_CDlgTrade, 130>, public CItemDropTarget {
public:
    static constexpr int PAGE_CELLS = 12;
    static constexpr int OWN_ENTRY_LIMIT = 20;

    CDlgTrade();
    ~CDlgTrade() override;

    // The windows the trade puts away or brings up when a battle starts
    // while it is open (the Phantling host, the hero bag, the battle trade
    // bag).
    void SetWindows(CMyYvDialog* pHost, CMyYvDialog* pHeroBag, CMyYvDialog* pBattleBag) {
        m_pHost = pHost;
        m_pHeroBag = pHeroBag;
        m_pBattleBag = pBattleBag;
    }

    // Each refills its side while the window is shown.
    void RefreshMyItems();
    void RefreshOtherItems();
    void RefreshPartnerMoney();
    void RefreshPartnerSecondCurrency();
    void RefreshNobility();
    // The partner's amounts changed: the marker beside them shows.
    void ShowPartnerAmountsChanged();
    // The partner agreed.
    void OnPartnerAgreed();
    // A trade grid's Phantling cell under the mouse (grid kind 8 or 9).
    void SetHoverItem(int nIndex, int x, int y, int nGridKind);
    // The in-game frame: twice a second at most.
    void Process();

    void OnConfirmMoney();
    void OnAgree();
    void OnOwnPageDown();
    void OnOwnPageUp();
    void OnPartnerPageDown();
    void OnPartnerPageUp();
    void OnMoneyEditChange();
    void OnSecondCurrencyEditChange();

    // The amounts the edits hold now (low 32 bits of the clamped value).
    std::int32_t GetMoneyAmount() const { return m_nMoney; }
    std::int32_t GetEmoneyAmount() const { return m_nEmoney; }
    bool IsMoneyConfirmed() const { return m_bMoneyConfirmed != 0; }
    bool IsOwnAgreed() const { return m_bOwnAgreed != 0; }
    CMyYvItemGrid& OwnGrid() { return m_gridOwn; }
    CMyYvItemGrid& OtherGrid() { return m_gridOther; }
    const CMyYvItemGrid& OwnGrid() const { return m_gridOwn; }
    const CMyYvItemGrid& OtherGrid() const { return m_gridOther; }
    // The entry the first cell of each grid shows.
    int GetOwnStart() const { return m_nOwnStart; }
    int GetOtherStart() const { return m_nOtherStart; }
    CMyYvEdit& MoneyEdit() { return m_edtMoney; }
    CMyYvEdit& EmoneyEdit() { return m_edtEmoney; }

    // The drop target of the own grid (kind 9): a bag item (drag sources 4
    // and 47) or a Phantling (29 and 48) goes into the offer.
    int BeginDrag() override { return 0; }
    void OnDrop() override { OnDropDialog(); }
    void OnDropDialog() override;
    void OnDragEnd() override {}

    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void Reset();
    void SetPageText(CMyYvStatic& text, int nStart);
    void OnAmountEdit(CMyYvEdit& edit, std::uint64_t u64Balance, std::int32_t& nAmount);
    void DropPhantling(std::uint32_t idPhantling);
    void ShowFlyTip();

    CMyYvStatic m_stcOtherName;
    CMyYvStatic m_stcOtherLevel;
    CMyYvImage m_imgOtherNobility;
    CMyYvItemGrid m_gridOther;
    CMyYvButton m_btnOtherUp;
    CMyYvButton m_btnOtherDown;
    CMyYvStatic m_stcOtherPage;
    CMyYvStatic m_stcOtherPages;
    CMyYvStatic m_stcOtherMoney;
    CMyYvStatic m_stcOtherEmoney;
    CMyYvButton m_btnOtherConfirmed;
    CMyYvItemGrid m_gridOwn;
    CMyYvButton m_btnOwnUp;
    CMyYvButton m_btnOwnDown;
    CMyYvStatic m_stcOwnPage;
    CMyYvStatic m_stcOwnPages;
    CMyYvEdit m_edtMoney;
    CMyYvEdit m_edtEmoney;
    CMyYvButton m_btnConfirm;
    CMyYvButton m_btnAgree;
    CMyYvImage m_imgOwnNobility;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose2;

    CMyYvDialog* m_pHost = nullptr;
    CMyYvDialog* m_pHeroBag = nullptr;
    CMyYvDialog* m_pBattleBag = nullptr;

    int m_nOtherStart = 0;
    int m_nOwnStart = 0;
    std::int32_t m_nMoney = 0;
    std::int32_t m_nEmoney = 0;
    int m_bMoneyConfirmed = 0;
    std::uint8_t m_bOwnAgreed = 0;
    int m_nHoverIndex = -1;
    int m_nHoverGrid = 0;
    int m_nHoverX = 0;
    int m_nHoverY = 0;
    std::uint32_t m_dwLastProcess = 0;
    std::uint8_t m_bBattleLayoutDone = 0;
    bool m_bShown = false;
    // Set while an edit's change handler rewrites the edit's text.
    bool m_bMoneyGuard = false;
    bool m_bEmoneyGuard = false;
};
