#pragma once
// The function tab bar (dialog 455) beside the main interface: the
// character, VIP and auction tabs, the emoney shop, the observe pick, the
// PK choice and the stall notice. The tab state forgets itself whenever the
// bar is hidden, so the next click on a tab always acts.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

class CDlgGameInterface;

enum : unsigned {
    FUNCMENU_CHARACTER = 3411,
    FUNCMENU_VIP = 3412,
    FUNCMENU_AUCTION = 3413,
    FUNCMENU_STALL = 3414,
    FUNCMENU_CONTEST = 3415,
    FUNCMENU_OBSERVE = 3416,
    FUNCMENU_EMONEY = 3417,
    FUNCMENU_PK = 3418,
    // The chat extension's two buttons on the bar: its chatter window, and
    // the same beside the game when more messages wait than icons show.
    FUNCMENU_SINK_CHATTER = 10001,
    FUNCMENU_SINK_MORE = 10002,
};
// The chat icons the bar shows; more enable the second sink button.
constexpr std::size_t FUNCMENU_SHOWN_ICONS = 5;

// The tab states.
constexpr int FUNCTAB_NONE = 0;
constexpr int FUNCTAB_CHARACTER = 1;
constexpr int FUNCTAB_VIP = 2;
constexpr int FUNCTAB_AUCTION = 3;
// The highest VIP grade the VIP tab serves.
constexpr int FUNCMENU_VIP_TOP = 6;

class CDlgFuncMenu : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFuncMenu;
    static constexpr unsigned OWNER = 130;

    CDlgFuncMenu() : CMyYvDialog(IDD) {}
    ~CDlgFuncMenu() override;
    // The interface whose windows the tabs open.
    void SetInterface(CDlgGameInterface* pInterface) { m_pInterface = pInterface; }

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

    void OnTabCharacter();
    void OnTabVip();
    void ShowAuctionTab();
    void OnStall();
    void OnObserve();
    void OnEmoneyShop();
    void OnPk();
    // The buttons' tips from the data set (the VIP tip with the grade).
    void RefreshTips();
    void RefreshTipsIfShown() {
        if (IsWindowVisible())
            RefreshTips();
    }
    // The main dialog's refresh (UI command 1355, after the VIP grade came).
    void Refresh() override {
        CMyYvDialog::Refresh();
        RefreshTipsIfShown();
    }
    int GetTabState() const { return m_nTab; }
    // A button's tip; empty when it has none.
    std::string GetTip(unsigned nCtrlId) const;

private:
    void OnShown() override;
    void OnHidden() override;

    void ShowWindowOf(unsigned nDialogId, bool bShow);
    void SayNoChatterWindow();
    // Takes a tab: its windows shown or hidden in the order given, then the
    // menu itself.
    void EnterTab(int nTab, std::initializer_list<std::pair<unsigned, bool>> windows);

    std::array<CMyYvButton, 8> m_btn;
    std::array<CMyYvButton, 2> m_btnSink;
    int m_nTab = FUNCTAB_NONE;
    CDlgGameInterface* m_pInterface = nullptr;
};
