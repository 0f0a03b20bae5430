/*
 * Presents a task offer and sends the player's answer back through the hero's task tracker.
 * Prepare copies the offer into m_offer, and FillPage turns that copy into text, name, reward
 * pictures and a face look id, either at once in a visible window or later from OnShown. Buttons,
 * slider and held-button repeat all drive the one scroller, m_scroll. The face is no control: Show
 * draws it by hand each frame after the dialog itself.
 */
#include "ui/quest/DlgTaskReward.h"

#include "dataset/GameDataSet.h"
#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int kTaskRewardHide = 0;
// The NPC faces of the role data (the script dialog's faces).
constexpr std::uint32_t kTaskRewardFaceKind = 1;

// Gives null for look id 0 or when the role data is not there, and the caller then draws no face.
const CRoleRecord* TaskRewardFace(std::uint32_t idLook) {
    IRoleData* pData = RoleDataQuery();
    return pData != nullptr && idLook != 0
               ? pData->NeedPair(ROLETABLE_PORTRAIT, idLook, kTaskRewardFaceKind, "portrait",
                                 "CDlgTaskReward")
               : nullptr;
}
} // namespace

void CDlgTaskReward::PreSetParam() {
    // The scroller works on these very controls, so OnScroll, Show and WindowProc only have to
    // talk to m_scroll.
    m_scroll.Bind(m_txtPage, m_btnUp, m_btnDown, m_sldScroll);
}

void CDlgTaskReward::DoDataExchange() {
    DDX_Control(TASKREWARD_IDC_TEXT, m_txtPage);
    DDX_Control(TASKREWARD_IDC_NAME, m_staName);
    DDX_Control(TASKREWARD_IDC_FACE_AREA, m_staFaceArea);
    DDX_Control(TASKREWARD_IDC_REWARD_HEAD, m_staRewardHead);
    DDX_Control(TASKREWARD_IDC_EXP, m_staExp);
    DDX_Control(TASKREWARD_IDC_MONEY, m_staMoney);
    BindEach(m_staQuantity, TASKREWARD_QUANTITY_IDS);
    m_rewards.Bind(*this, TASKREWARD_PICTURE_IDS);
    DDX_Control(TASKREWARD_IDC_UP, m_btnUp);
    DDX_Control(TASKREWARD_IDC_DOWN, m_btnDown);
    DDX_Control(TASKREWARD_IDC_SCROLL, m_sldScroll);
    DDX_Control(TASKREWARD_IDC_ACCEPT, m_btnAccept);
    DDX_Control(TASKREWARD_IDC_CLOSE, m_btnClose);
    BindFrame(m_frame, 0, TASKREWARD_IDC_HELP, 0);
}

void CDlgTaskReward::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_ACCEPT, [this] { OnAccept(); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_UP, [this] { OnScroll(-1); });
    PushMsgMap(WM_COMMAND, TASKREWARD_IDC_DOWN, [this] { OnScroll(1); });
}

int CDlgTaskReward::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_txtPage, m_staName, m_staFaceArea);
    AddShown(m_staRewardHead, m_staExp, m_staMoney, m_staQuantity);
    m_rewards.Add(*this);
    AddShown(m_btnUp, m_btnDown, m_sldScroll, m_btnAccept, m_btnClose, m_frame);
    return 1;
}

void CDlgTaskReward::Prepare() {
    const CTaskTrack& track = g_objHero.GetTaskTrack();
    m_offer.idTask = track.GetRewardValue(0);
    m_offer.dwValue = track.GetRewardValue(1);
    m_offer.idAccept = static_cast<int>(track.GetRewardConfirm());
    m_offer.idClose = static_cast<int>(track.GetRewardClose());
    m_offer.strText = track.GetRewardText();
    // A window already open gets no new OnShown, so the page is refilled here; a hidden one is
    // filled when it opens.
    if (IsWindowVisible())
        FillPage();
}

void CDlgTaskReward::OnShown() {
    // Drops any button repeat left from the last time the window was open.
    m_scroll.ResetRepeat();
    FillPage();
}

void CDlgTaskReward::OnHidden() {
    m_scroll.ResetRepeat();
}

LRESULT CDlgTaskReward::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first, so the scroller acts on the slider after the
    // dialog has dealt with it.
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_HSCROLL) {
        m_scroll.OnScrollMessage(lParam);
    }
    return r;
}

void CDlgTaskReward::FillPage() {
    m_txtPage.SetText(m_offer.strText.c_str(), 0);
    m_txtPage.SetFirstLine(0);
    m_staName.SetWindowTextA("");
    m_rewards.Clear();
    // Name, rewards and face are cleared first, so an offer that fails the checks below does not
    // keep those of the one before.
    m_idFaceLook = 0;
    const CRoleRecord* rec = CTaskTrack::GetTaskRecord(m_offer.idTask);
    const CTaskTrack& track = g_objHero.GetTaskTrack();
    // The offer's text shows in any case, but name, rewards and face need a known record and a
    // task the hero already has.
    if (rec != nullptr && track.HasTask(m_offer.idTask)) {
        m_staName.SetWindowTextA(rec->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE).c_str());
        m_rewards.Fill(rec->Text(TaskLayout::REWARD, TaskLayout::REWARD_SIZE), false);
        // The face is the NPC's that the task's current step names first.
        if (const CTaskTrack::STask* pTask = track.FindTask(m_offer.idTask)) {
            const int nStep = CTaskTrack::TaskStep(*pTask);
            // The step is used as an index into the text parts: with 3 parts, steps 0 to 2 can
            // give a face and step 3 gives none.
            if (nStep < CTaskTrack::GetPartCount(*rec))
                m_idFaceLook = FirstNpcLook(CTaskTrack::GetPart(*rec, nStep));
        }
    }
    OnScroll(0);
}

// For "[npc Li 45 2 1002 30 40]" the mark starts at 0 and closes at 23, so the 18 characters from
// position 5 are scanned and the result is 45. A mark that does not read all six fields is passed
// over and the search goes on; a complete one ends it, even when its look is zero or negative and
// the result is 0.
std::uint32_t CDlgTaskReward::FirstNpcLook(const std::string& strText) {
    static constexpr char kMark[] = "[npc ";
    for (std::size_t at = strText.find(kMark); at != std::string::npos;
         at = strText.find(kMark, at + 1)) {
        const std::size_t end = strText.find(']', at);
        // With no closing bracket from here on, no later mark can be complete either.
        if (end == std::string::npos)
            break;
        const std::string mark = strText.substr(at + sizeof kMark - 1, end - at - sizeof kMark + 1);
        char szName[128];
        int nLook = 0;
        int n[4] = {};
        // The name is a word of at most 127 bytes; a mark short of a field
        // names no face.
        if (std::sscanf(mark.c_str(), "%127s %d %d %d %d %d", szName, &nLook, &n[0], &n[1], &n[2],
                        &n[3]) == 6)
            return nLook > 0 ? static_cast<std::uint32_t>(nLook) : 0;
    }
    return 0;
}

void CDlgTaskReward::OnScroll(int nLines) {
    m_scroll.Scroll(nLines);
}

int CDlgTaskReward::Show() {
    if (!IsWindowVisible())
        return 0;
    // A held scroll button steps on before the frame is drawn.
    m_scroll.RepeatHeld(timeGetTime(), SCROLL_REPEAT_MS);
    if (!CMyYvDialog::Show())
        return 0;
    // Drawn after the dialog so that the face lies over it, with the reward tip on top of both.
    DrawFace();
    m_rewards.ShowTip();
    return 1;
}

void CDlgTaskReward::DrawFace() const {
    const CRoleRecord* pFace = TaskRewardFace(m_idFaceLook);
    if (pFace == nullptr)
        return;
    RECT rcArea{};
    m_staFaceArea.GetWindowRect(rcArea);
    // Both sides fall back to the same default, a 128 by 128 square.
    int nWidth = FACE_WIDTH;
    int nHeight = FACE_WIDTH;
    IGameDataSet* pData = GameDataSetQuery();
    char szFace[32];
    std::snprintf(szFace, sizeof szFace, "Face%u", m_idFaceLook);
    CMySize size{};
    // This entry supplies only the size; the picture comes from the file and section named in the
    // face record.
    if (CAni* pAni = pData != nullptr ? pData->GetDataAni(kControlAni, szFace, 1) : nullptr;
        pAni != nullptr && pAni->GetSize(0, size)) {
        nWidth = size.cx;
        nHeight = size.cy;
    }
    const std::string file = pFace->Text(0, 64);
    const std::string section = pFace->Text(64, 64);
    CAni* pAni = pData != nullptr ? pData->GetDataAni(file.c_str(), section.c_str(), 1) : nullptr;
    CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
    // The face ends where the area begins: an area starting at 300 and a width of 128 put it at
    // 172.
    const int x = rcArea.left - nWidth;
    if (pPic != nullptr)
        pPic->Show(x, rcArea.top);
    else
        yvgui::ShowPlaceholder(file.c_str(), section, 0,
                               RECT{x, rcArea.top, rcArea.left, rcArea.top + nHeight});
}

// A script dialog's answer, whatever the hero's dialog mode.
void CDlgTaskReward::OnAccept() {
    // The tracker sends its own stored answer; the ids copied into m_offer are not passed.
    g_objHero.GetTaskTrack().SendRewardConfirm();
    ShowDialog(kTaskRewardHide);
}

void CDlgTaskReward::OnClose() {
    g_objHero.GetTaskTrack().SendRewardClose();
    ShowDialog(kTaskRewardHide);
}
