/*
 * Lets the player pick one of four boxes and then asks the server to draw it. Pick keeps the
 * choice in m_nChosen, marks that box and enables the draw button; OnDraw turns the choice into a
 * CMsgNpc. Hiding the window drops the choice, so each showing starts with nothing picked.
 */
#include "ui/items/DlgLuckyBox.h"

#include "feature/ChatMsgList.h"
#include "network/msg/MsgNpc.h"
#include "role/Hero.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr const char* LUCKYBOX_MARK = "Sbackout";
constexpr std::uint32_t LUCKYBOX_TEXT_NO_BOX = 201126;
// The draw of box n names 9203 + n.
constexpr std::uint32_t LUCKYBOX_DRAW_BASE = 9203;
} // namespace

void CDlgLuckyBox::DoDataExchange() {
    BindEach(m_btnBox,
             {LUCKYBOX_IDC_BOX1, LUCKYBOX_IDC_BOX2, LUCKYBOX_IDC_BOX3, LUCKYBOX_IDC_BOX4});
    DDX_Control(LUCKYBOX_IDC_DRAW, m_btnDraw);
    BindFrame(m_frame, LUCKYBOX_IDC_TITLE, LUCKYBOX_IDC_HELP, LUCKYBOX_IDC_CLOSE);
    DDX_Control(LUCKYBOX_IDC_CLOSE2, m_btnClose2);
}

void CDlgLuckyBox::MessageMap() {
    PushMsgMap(WM_COMMAND, LUCKYBOX_IDC_BOX1, [this] { Pick(1); });
    PushMsgMap(WM_COMMAND, LUCKYBOX_IDC_BOX2, [this] { Pick(2); });
    PushMsgMap(WM_COMMAND, LUCKYBOX_IDC_BOX3, [this] { Pick(3); });
    PushMsgMap(WM_COMMAND, LUCKYBOX_IDC_BOX4, [this] { Pick(4); });
    PushMsgMap(WM_COMMAND, LUCKYBOX_IDC_DRAW, [this] { OnDraw(); });
    MapCloseButton(LUCKYBOX_IDC_CLOSE2);
}

int CDlgLuckyBox::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnBox, m_btnDraw, m_frame, m_btnClose2);
    m_btnDraw.EnableWindow(false);
    return 1;
}

void CDlgLuckyBox::OnHidden() {
    m_nChosen = 0;
    for (CMyYvButton& box : m_btnBox)
        box.DeleteFgEffect(LUCKYBOX_MARK);
    m_btnDraw.EnableWindow(false);
}

void CDlgLuckyBox::Pick(int nBox) {
    // Boxes count from 1 while m_btnBox counts from 0, so a number outside 1 to 4 would index past
    // the array.
    if (nBox < 1 || nBox > BOXES)
        return;
    // The mark comes off every box first, so that at most one box carries it.
    for (CMyYvButton& box : m_btnBox)
        box.DeleteFgEffect(LUCKYBOX_MARK);
    m_btnBox[nBox - 1].AddFgEffect(LUCKYBOX_MARK);
    m_nChosen = nBox;
    m_btnDraw.EnableWindow(true);
}

void CDlgLuckyBox::OnDraw() {
    if (m_nChosen == 0) {
        ItemRedLine(LUCKYBOX_TEXT_NO_BOX);
        return;
    }
    // With box 3 picked the message carries 9203 + 3 = 9206.
    CMsgNpc msg;
    if (msg.Create(0, LUCKYBOX_DRAW_BASE + static_cast<std::uint32_t>(m_nChosen), 0u, 0))
        msg.Send();
}
