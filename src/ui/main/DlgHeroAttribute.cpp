#include "ui/main/DlgHeroAttribute.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/msg/MsgExpBall.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgFamily.h"

namespace {

// The crystal state request of message 2055.
constexpr int EXPBALL_ASK_STATE = 9;

} // namespace

void CDlgHeroAttribute::DoDataExchange() {
    DDX_Control(HEROATTR_HELP, m_btnHelp);
    DDX_Control(HEROATTR_CLOSE, m_btnClose);
    DDX_Control(HEROATTR_TURN_LEFT, m_btnTurnLeft);
    DDX_Control(HEROATTR_TURN_RIGHT, m_btnTurnRight);
    DDX_Control(HEROATTR_CRYSTAL, m_btnCrystal);
    DDX_Control(HEROATTR_LEGION, m_btnLegion);
    DDX_Control(HEROATTR_MERIT_RANK, m_btnMeritRank);
    DDX_Control(HEROATTR_FAMILY, m_btnFamily);
}

void CDlgHeroAttribute::MessageMap() {
    PushMsgMap(WM_COMMAND, HEROATTR_HELP, [this] { OnHelp(); });
    PushMsgMap(WM_COMMAND, HEROATTR_CLOSE, [this] { ShowDialog(0); });
    PushMsgMap(WM_COMMAND, HEROATTR_LEGION, [this] { OnLegion(); });
    PushMsgMap(WM_COMMAND, HEROATTR_MERIT_RANK, [this] { OnMeritRank(); });
    PushMsgMap(WM_COMMAND, HEROATTR_FAMILY, [this] {
        if (m_pFamily != nullptr)
            m_pFamily->Toggle();
    });
    // Turning is the frame's while the button is held; the click itself
    // does nothing.
    PushMsgMap(WM_COMMAND, HEROATTR_TURN_LEFT, [] {});
    PushMsgMap(WM_COMMAND, HEROATTR_TURN_RIGHT, [] {});
}

int CDlgHeroAttribute::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (CMyYvButton* pBtn : {&m_btnHelp, &m_btnClose, &m_btnTurnLeft, &m_btnTurnRight,
                              &m_btnCrystal, &m_btnLegion, &m_btnFamily})
        AddCtrl(pBtn, true);
    AddCtrl(&m_btnMeritRank, true);
    return 1;
}

LRESULT CDlgHeroAttribute::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0) {
            // The time the sheet was hidden is no turning time.
            m_dwLastTick = timeGetTime();
            AskCrystalState();
            const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
            Refresh();
            return r;
        }
        m_dwCrystalHover = 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgHeroAttribute::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    m_objPreview.CopyPlayerLook(OBJID{0});
}

void CDlgHeroAttribute::Process() {
    if (!IsWindowVisible())
        return;
    const std::uint32_t dwNow = timeGetTime();
    const IYvGuiMgr* gui = YvGuiMgrQuery();
    const POINT cursor = gui != nullptr ? gui->GetCursorPos() : POINT{-1, -1};
    if (gui != nullptr && gui->IsLeftButtonDown()) {
        const float fStep = static_cast<float>(dwNow - m_dwLastTick) * kTurnPerMs;
        if (m_btnTurnLeft.PtInWindow(cursor))
            m_fTurnAngle -= fStep;
        if (m_btnTurnRight.PtInWindow(cursor))
            m_fTurnAngle += fStep;
    }
    m_dwLastTick = dwNow;
    m_objPreview.Process();
    // Leaving the button keeps the hover start; only hiding the sheet
    // forgets it.
    if (m_btnCrystal.PtInWindow(cursor)) {
        if (m_dwCrystalHover == 0) {
            m_dwCrystalHover = dwNow;
        } else if (dwNow - m_dwCrystalHover > kCrystalPollMs) {
            m_dwCrystalHover = dwNow;
            AskCrystalState();
        }
    }
}

void CDlgHeroAttribute::OnHelp() {
    PostMainDlgCmd(UICMD_HELP, static_cast<int>(DLG_HERO_ATTRIBUTE));
}

void CDlgHeroAttribute::AskCrystalState() {
    CMsgExpBall msg;
    if (msg.Create(0, EXPBALL_ASK_STATE, 0))
        msg.Send();
}

void CDlgHeroAttribute::OnMeritRank() {
    if (m_pNobleDonate != nullptr && m_pNobleDonate->IsWindowVisible())
        m_pNobleDonate->ShowDialog(0);
    if (m_pMeritRank != nullptr)
        m_pMeritRank->ShowDialog(m_pMeritRank->IsWindowVisible() ? 0 : 5);
}

void CDlgHeroAttribute::OnLegion() {
    if (m_pLegion != nullptr)
        m_pLegion->Toggle();
}
