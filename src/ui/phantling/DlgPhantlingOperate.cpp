/*
 * Gates four menu actions on a running drag: each button handler takes the id from Picked() and
 * does nothing when it is 0. OnShown() decides from the line-up window's selection which options
 * appear, and Show() updates the hover marks with each drawing. A handler reads the pick first and
 * only then posts the drag's end, since Picked() needs the drag still running.
 */
#include "ui/phantling/DlgPhantlingOperate.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgPetAppoint.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "window/WinMsg.h"

#include <vector>

namespace {
constexpr std::uint32_t OPERATE_TEXT_NO_PICK = 160100;
constexpr const char* kHoverMark = "SpecialOperateSelect";

// A drag counts only when it started in the line-up window; one from another source, or no drag
// manager at all, gives false.
bool PickDragRuns() {
    const CDragManager* pDrag = MainDragManager();
    return pDrag != nullptr && pDrag->IsDragging() &&
           pDrag->GetDragSrcKind() == CDlgPhantlingMain::DRAG_SOURCE;
}
} // namespace

void CDlgPhantlingOperate::DoDataExchange() {
    std::size_t n = 0;
    for (unsigned id : {IDC_RELEASE, IDC_WALK, IDC_RIDE, IDC_APPOINT})
        DDX_Control(id, m_buttons[n++]);
}

void CDlgPhantlingOperate::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_RELEASE, [this] { OnRelease(); });
    PushMsgMap(WM_COMMAND, IDC_RIDE, [this] { OnRide(); });
    PushMsgMap(WM_COMMAND, IDC_WALK, [this] { OnWalk(); });
    PushMsgMap(WM_COMMAND, IDC_APPOINT, [this] { OnAppoint(); });
}

int CDlgPhantlingOperate::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit())
        AddShown(m_buttons);
    return 1;
}

void CDlgPhantlingOperate::ShowAppointOption(bool bShow) {
    // A hidden menu ignores the call, so the button keeps its former state.
    if (IsWindowVisible())
        GetCtrl(IDC_APPOINT)->ShowWindow(bShow ? 5 : 0);
}

void CDlgPhantlingOperate::SetRideOption(bool bRideable) {
    GetCtrl(IDC_RIDE)->ShowWindow(bRideable ? 5 : 0);
}

void CDlgPhantlingOperate::OnShown() {
    // Shown for the line-up window's pick: its options follow that Phantling.
    if (!IsInitDone())
        return;
    const CPhantling* p =
        m_pMain != nullptr ? g_objHero.GetPhantling(m_pMain->GetCurrentSelId()) : nullptr;
    // Without a Phantling the list stays empty, which asks for both options to be hidden.
    std::vector<std::uint16_t> positions;
    if (p != nullptr)
        g_objHero.GetPhantlingAppoint().GetEligiblePositions(p->GetID(), positions);
    ShowAppointOption(!positions.empty());
    SetRideOption(p != nullptr && p->GetMountValue() != 0);
}

std::uint32_t CDlgPhantlingOperate::Picked() const {
    if (!PickDragRuns()) {
        g_objChatMsgList.AddMsg(g_objHero.DataSetText(OPERATE_TEXT_NO_PICK),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        return 0;
    }
    const std::uint32_t id = m_pMain != nullptr ? m_pMain->GetCurrentSelId() : 0;
    // An id the hero does not hold also gives 0, but without the red hint.
    return id != 0 && g_objHero.GetPhantling(id) != nullptr ? id : 0;
}

void CDlgPhantlingOperate::OnRelease() {
    if (const std::uint32_t id = Picked()) {
        PostMainDlgCmd(UICMD_DRAG_DROP, DROP_END_DRAG);
        PostMainDlgCmd(UICMD_SHOW_PHANTLING_ELEMENT, static_cast<int>(id));
    }
}

void CDlgPhantlingOperate::OnRide() {
    if (Picked() != 0) {
        // Picked() is non-zero only when m_pMain is set, so the pointer needs no check of its own
        // here.
        m_pMain->OnMountClick();
        PostMainDlgCmd(UICMD_DRAG_DROP, DROP_END_DRAG);
    }
}

void CDlgPhantlingOperate::OnWalk() {
    if (const std::uint32_t id = Picked()) {
        PostMainDlgCmd(UICMD_DRAG_DROP, DROP_END_DRAG);
        // The menu walks a Phantling only within the hero's reach; the
        // leader's own walk button does not ask.
        g_objHero.WalkPhantling(id);
    }
}

void CDlgPhantlingOperate::OnAppoint() {
    if (const std::uint32_t id = Picked()) {
        PostMainDlgCmd(UICMD_DRAG_DROP, DROP_END_DRAG);
        if (m_pAppoint != nullptr)
            m_pAppoint->Open(id);
    }
}

int CDlgPhantlingOperate::Show() {
    if (!IsWindowVisible())
        return 0;
    const int nShown = CMyYvDialog::Show();
    const bool bDrag = PickDragRuns();
    for (unsigned id : {IDC_WALK, IDC_RIDE, IDC_RELEASE}) {
        CYvCtrl* p = GetCtrl(id);
        // The mark goes on once, during a drag, because TestFgEffect() keeps later frames from
        // adding it again; it comes off when the cursor leaves, whether or not a drag runs.
        const bool bInside = uibase::IsCursorOn(*p);
        if (!bInside)
            p->DeleteFgEffect(kHoverMark);
        else if (bDrag && !p->TestFgEffect(kHoverMark))
            p->AddFgEffect(kHoverMark);
    }
    return nShown;
}
