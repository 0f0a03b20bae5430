/*
 * Shows the goods in the hero's own booth and takes them back on request. The slots and paging
 * live in m_goods, which is handed the hero's booth whenever it fills or turns a page, while the
 * base class brings the settle and timer controls. Refresh rewrites the contents.
 */
#include "ui/trade/DlgLongBooth.h"

#include "feature/Booth.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <string>

void CDlgLongBooth::DoDataExchange() {
    m_goods.Bind(*this);
    BindOwnControls(IDC_SETTLE);
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_BUSINESS, m_btnBusiness);
    DDX_Control(IDC_CLOSE2, m_btnClose2);
}

void CDlgLongBooth::MessageMap() {
    MapOwnControls(IDC_SETTLE);
    PushMsgMap(WM_COMMAND, IDC_CLOSE2, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_BUSINESS, [this] { OnBusiness(); });
    // Handlers pass i + 1 because OnTakeBack counts slots from 1.
    for (int i = 0; i < SLOTS; ++i)
        PushMsgMap(WM_COMMAND, kTakeBackIds[static_cast<std::size_t>(i)],
                   [this, i] { OnTakeBack(i + 1); });
}

int CDlgLongBooth::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staTitle, m_goods.m_staPage, m_goods.m_staPages, m_staIdleText, m_staTimedText,
             m_staTimeLeft, m_goods.m_staNumber, m_goods.m_btnPageUp, m_goods.m_btnPageDown,
             m_btnHawk, m_btnSettle, m_btnBusiness, m_btnRemote, m_btnClose, m_btnClose2,
             m_btnHelp);
    m_goods.AddSlots(*this);
    m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
    InitOwnControls();
    // Hidden after AddShown, which has just listed it among the shown controls.
    m_btnClose2.ShowWindow(0);
    return 1;
}

void CDlgLongBooth::Refresh() {
    CMyYvDialog::Refresh();
    // The base refresh still runs for a hidden window; only the rewriting is skipped.
    if (!IsWindowVisible())
        return;
    m_staTitle.SetWindowTextA(boothbusiness::TitleText().c_str());
    // Cleared before filling, so slots left free do not keep old goods.
    m_goods.Clear();
    m_goods.Fill(g_objHero.GetBooth());
    ShowTimerControls();
}

void CDlgLongBooth::OnPageUp() {
    m_goods.PageUp(g_objHero.GetBooth());
}

void CDlgLongBooth::OnPageDown() {
    m_goods.PageDown(g_objHero.GetBooth());
}

void CDlgLongBooth::OnTakeBack(int k) {
    // The long-term booth asks only whether its first slot has goods.
    if (k < 1 || k > SLOTS || !m_goods.m_imgGoods[0].HasPicture())
        return;
    // With a page start of 6, button 2 takes back slot 6 + 2 - 1 = 7.
    boothslots::TakeBack(m_goods.GetPageStart() + k - 1);
}

void CDlgLongBooth::OnBusiness() {
    // A hero whose business id is 0 gets no investment window.
    if (g_objHero.GetBusinessId() != 0)
        PostCmdToMainWnd(UICMD_SHOW_BOOTH_INVESTMENT, 0);
}
