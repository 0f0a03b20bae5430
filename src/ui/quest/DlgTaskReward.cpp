#include "ui/quest/DlgTaskReward.h"

#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kTaskRewardHide = 0;
constexpr int kTaskRewardSliderRange = 100;
} // namespace

void CDlgTaskReward::DoDataExchange() {
    DDX_Control(TASKREWARD_IDC_TEXT, m_txtPage);
    DDX_Control(TASKREWARD_IDC_NAME, m_staName);
    for (int i = 0; i < REWARD_PICTURES; ++i)
        DDX_Control(TASKREWARD_PICTURE_IDS[i], m_imgRewards[static_cast<std::size_t>(i)]);
    DDX_Control(TASKREWARD_IDC_UP, m_btnUp);
    DDX_Control(TASKREWARD_IDC_DOWN, m_btnDown);
    DDX_Control(TASKREWARD_IDC_SCROLL, m_sldScroll);
    DDX_Control(TASKREWARD_IDC_ACCEPT, m_btnAccept);
    DDX_Control(TASKREWARD_IDC_CLOSE, m_btnClose);
    DDX_Control(TASKREWARD_IDC_HELP, m_btnHelp);
}

void CDlgTaskReward::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_ACCEPT, [this] { OnAccept(); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_UP, [this] { OnScroll(-1); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_DOWN, [this] { OnScroll(1); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_HELP,
               [] { PostMainDlgCmd(UICMD_HELP, static_cast<int>(IDD)); });
}

int CDlgTaskReward::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddCtrl(&m_txtPage, true);
    AddCtrl(&m_staName, true);
    for (CMyYvImage& img : m_imgRewards)
        AddCtrl(&img, true);
    AddCtrl(&m_btnUp, true);
    AddCtrl(&m_btnDown, true);
    m_sldScroll.SetRange(kTaskRewardSliderRange);
    AddCtrl(&m_sldScroll, true);
    AddCtrl(&m_btnAccept, true);
    AddCtrl(&m_btnClose, true);
    AddCtrl(&m_btnHelp, true);
    return 1;
}

void CDlgTaskReward::Prepare() {
    const CTaskTrack& track = g_objHero.GetTaskTrack();
    m_offer.idTask = track.GetRewardValue(0);
    m_offer.dwValue = track.GetRewardValue(1);
    m_offer.idAccept = static_cast<int>(track.GetRewardConfirm());
    m_offer.idClose = static_cast<int>(track.GetRewardClose());
    m_offer.strText = track.GetRewardText();
    if (IsWindowVisible())
        FillPage();
}

LRESULT CDlgTaskReward::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_SHOWWINDOW && wParam != 0)
        FillPage();
    return r;
}

void CDlgTaskReward::FillPage() {
    m_txtPage.SetText(m_offer.strText.c_str(), 0);
    m_txtPage.SetFirstLine(0);
    m_staName.SetWindowTextA("");
    for (CMyYvImage& img : m_imgRewards)
        img.ClearPicture();
    m_dwRewardTypes.fill(0);
    const CRoleRecord* rec = CTaskTrack::GetTaskRecord(m_offer.idTask);
    if (rec != nullptr && g_objHero.GetTaskTrack().HasTask(m_offer.idTask)) {
        m_staName.SetWindowTextA(rec->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE).c_str());
        const std::string reward = rec->Text(TaskLayout::REWARD, TaskLayout::REWARD_SIZE);
        int n = 0;
        for (const STaskEntry& e : CTaskTrack::ParseEntries(reward.c_str(), STaskEntry::ITEM)) {
            if (n >= REWARD_PICTURES)
                break;
            char sz[32];
            std::snprintf(sz, sizeof sz, "Item%u", e.idItemType);
            m_imgRewards[static_cast<std::size_t>(n)].SetPicture(sz, 0, false);
            m_dwRewardTypes[static_cast<std::size_t>(n)] = e.idItemType;
            ++n;
        }
    }
    OnScroll(0);
}

void CDlgTaskReward::OnScroll(int nLines) {
    const int nTotal = m_txtPage.GetRowCount();
    const int nVisible = m_txtPage.GetVisibleLineCount();
    m_txtPage.SetFirstLine(
        std::clamp(m_txtPage.GetFirstLine() + nLines, 0, std::max(0, nTotal - nVisible)));
    const int nTop = m_txtPage.GetFirstLine();
    const bool bScroll = nTotal > nVisible;
    m_sldScroll.ShowWindow(bScroll ? 5 : 0);
    m_btnDown.EnableWindow(bScroll && nTop + nVisible < nTotal);
    m_btnUp.EnableWindow(bScroll && nTop > 0);
    m_sldScroll.SetPos(nTop * kTaskRewardSliderRange / std::max(1, nTotal - nVisible));
}

// A script dialog's answer, whatever the hero's dialog mode.
void CDlgTaskReward::OnAccept() {
    g_objHero.GetTaskTrack().SendRewardConfirm();
    ShowDialog(kTaskRewardHide);
}

void CDlgTaskReward::OnClose() {
    g_objHero.GetTaskTrack().SendRewardClose();
    ShowDialog(kTaskRewardHide);
}
