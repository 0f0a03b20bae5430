/*
 * Runs the window of the hero's own stall. The shared part m_goods writes the number, the page and
 * the goods from the booth held by g_objHero, while this class adds the timer display, the paging
 * and the take-back commands. A refresh rewrites the whole page, and a page change that succeeds
 * updates the timer controls as well.
 */
#include "ui/trade/DlgBooth.h"

#include "feature/Booth.h"
#include "role/Hero.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

void CDlgBooth::DoDataExchange() {
    m_goods.Bind(*this);
    BindOwnControls(IDC_SETTLE);
    for (std::size_t i = 0; i < SLOTS; ++i)
        DDX_Control(kChangeIds[i], m_btnChange[i]);
}

void CDlgBooth::MessageMap() {
    MapOwnControls(IDC_SETTLE);
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    for (int i = 0; i < SLOTS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        PushMsgMap(WM_COMMAND, kTakeBackIds[slot], [this, i] { OnTakeBack(i + 1); });
        // The price change buttons are mapped to an empty handler, so a command from one of them
        // does nothing.
        PushMsgMap(WM_COMMAND, kChangeIds[slot], [] {});
    }
}

int CDlgBooth::OnInitDialog() {
    SetUpOnce();
    AddShown(m_goods.m_staPage, m_goods.m_staPages, m_staIdleText, m_staTimedText, m_staTimeLeft,
             m_goods.m_staNumber, m_goods.m_btnPageUp, m_goods.m_btnPageDown, m_btnHawk,
             m_btnSettle, m_btnRemote, m_btnClose, m_btnHelp);
    m_goods.AddSlots(*this);
    for (CMyYvButton& change : m_btnChange) {
        AddCtrl(&change, false);
        change.EnableWindow(false);
    }
    InitOwnControls();
    return 1;
}

void CDlgBooth::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_goods.WriteNumber(g_objHero.GetBooth().GetKey());
    // The slots are emptied first so that goods which have left the booth do not stay on the page.
    m_goods.Clear();
    m_goods.Fill(g_objHero.GetBooth());
    ShowTimerControls();
}

void CDlgBooth::OnPageUp() {
    if (m_goods.PageUp(g_objHero.GetBooth()))
        ShowTimerControls();
}

void CDlgBooth::OnPageDown() {
    if (m_goods.PageDown(g_objHero.GetBooth()))
        ShowTimerControls();
}

void CDlgBooth::OnTakeBack(int k) {
    // The button number counts from 1 but m_imgGoods from 0, hence k - 1; a slot without a picture
    // has nothing to take back.
    if (k < 1 || k > SLOTS || !m_goods.m_imgGoods[static_cast<std::size_t>(k - 1)].HasPicture())
        return;
    // With a page start of 6, button 2 takes back position 6 + 2 - 1 = 7.
    boothslots::TakeBack(m_goods.GetPageStart() + k - 1);
}
