/*
 * Shows what a point reset would take back and cost for the hero or one Phantling, and turns into
 * a result view once a reset has gone through. m_nMode and m_idPhantling say whose view is up; the
 * fill and result methods check them and drop data meant for another view, so the mode must be set
 * before a view is built. Building clears the window, loads the preview and reads the figures;
 * figures not yet known are queried, and a later Refresh fills them in. m_bResult keeps change
 * notices from overwriting a result.
 */
#include "ui/phantling/DlgPointReset.h"

#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/TipWnd.h"
#include "ui/phantling/DlgPetAttribute.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgResetConfirm.h"
#include "window/WinMsg.h"

namespace {

constexpr std::uint32_t kResetTextHeroNoCount = 160612;
constexpr std::uint32_t kResetTextHeroNothing = 160529;
constexpr std::uint32_t kResetTextHeroUsed = 160530;
constexpr std::uint32_t kResetTextHeroUsedBubble = 160537;
constexpr std::uint32_t kResetTextPhantlingNoCount = 160611;
constexpr std::uint32_t kResetTextPhantlingNothing = 160532;
constexpr std::uint32_t kResetTextPhantlingUsed = 160533;
constexpr std::uint32_t kResetTextPhantlingUsedBubble = 160538;
constexpr std::uint32_t kResetTextPhantlingLimit = 160636;
constexpr std::uint32_t kResetTextPhantlingEmpty = 160534;
constexpr std::uint32_t kResetTextEnoughFormat = 160531;
constexpr std::uint32_t kResetTextShortFormat = 160539;
constexpr std::uint32_t kResetTextResult = 160535;
constexpr std::uint32_t kResetTextResultTips = 160536;
// The bubble's random texts by range: the hero with enough emoney and
// without, a Phantling with and without, the hero's and a Phantling's
// result.
constexpr std::uint32_t kResetBubbleHeroEnough[2] = {160547, 160549};
constexpr std::uint32_t kResetBubbleHeroShort[2] = {160542, 160543};
constexpr std::uint32_t kResetBubblePhantlingEnough[2] = {160544, 160546};
constexpr std::uint32_t kResetBubblePhantlingShort[2] = {160540, 160541};
constexpr std::uint32_t kResetBubbleHeroResult[2] = {160553, 160555};
constexpr std::uint32_t kResetBubblePhantlingResult[2] = {160550, 160552};
// A reset is offered while the used count is below this.
constexpr std::int32_t kResetUses = 2;
// Only a drag that carries this source number and a Phantling is taken as a drop on the window.
constexpr int kResetDragSource = 29;
constexpr int kResetPreviewTilt = -20;
// The allocate button's way to the Phantling's points: the host's detail
// tab, then the attribute window's growth tab.
constexpr unsigned kResetHostDetailTab = 2667;
constexpr unsigned kResetGrowthTab = 2679;

// Adds up the points allocated to the attributes. The sum is cut to 16 bits at each step, so it
// wraps at 65536. The fill methods read 0 as nothing to take back.
std::uint16_t ResetPointSum(const std::uint16_t usPoints[POINTRESET_POINTS]) {
    std::uint16_t usSum = 0;
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        usSum = static_cast<std::uint16_t>(usSum + usPoints[i]);
    return usSum;
}

const char* ResetText(std::uint32_t id) {
    return CHero::DataSetText(id);
}

// Picks a number between the two ends and uses it as the text id, so the texts of a range must
// have consecutive ids.
const char* ResetRandomText(const std::uint32_t range[2]) {
    return ResetText(static_cast<std::uint32_t>(
        RandomBetween(static_cast<int>(range[0]), static_cast<int>(range[1]))));
}

// Sends the command a click on the control would send, so the other window runs its own handler
// for it. A null window is skipped.
void ResetPress(CMyYvDialog* pDlg, unsigned nCtrlId) {
    if (pDlg != nullptr)
        pDlg->SendMessageA(WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(nCtrlId), 0), 0);
}

} // namespace

CDlgPointReset::CDlgPointReset() : CMyYvDialog(IDD) {}

// Defined here and not in the header because CDummy is only declared there, and the unique_ptr
// needs the complete type to delete the preview.
CDlgPointReset::~CDlgPointReset() = default;

void CDlgPointReset::SetWindows(CDlgResetConfirm* pConfirm, CMyYvDialog* pEquipment,
                                CMyYvDialog* pHost, CMyYvDialog* pHostTabs,
                                CDlgPetAttribute* pAttribute) {
    m_pConfirm = pConfirm;
    m_pEquipment = pEquipment;
    m_pHost = pHost;
    m_pHostTabs = pHostTabs;
    m_pAttribute = pAttribute;
}

bool CDlgPointReset::GetHeroInfo(SPointResetInfo& out) {
    CPointReset& reset = g_objHero.GetPointReset();
    // The order must match the list in FillHeroInfo: FillTable pairs the attribute values and the
    // allocated points by index.
    const int nPoints[POINTRESET_POINTS] = {
        g_objHero.GetAttr36(), g_objHero.GetAttr37(), g_objHero.GetAttr38(), g_objHero.GetAttr39(),
        g_objHero.GetAttr40(), g_objHero.GetAttr41(), g_objHero.GetAttr42()};
    return CPointReset::MakeInfo(reset.GetHeroCount(), reset.GetHeroValue(), true, nPoints,
                                 static_cast<int>(g_objHero.GetLevel()), out);
}

bool CDlgPointReset::GetPhantlingInfo(std::uint32_t idPhantling, SPointResetInfo& out) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return false;
    int nPoints[POINTRESET_POINTS];
    // A Phantling's attributes are numbered from 1, so index 0 holds attribute 1.
    // FillPhantlingInfo uses the same shift.
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        nPoints[i] = static_cast<int>(p->GetAttr(i + 1));
    return CPointReset::MakeInfo(p->m_nResetCount, p->m_nResetValue, false, nPoints,
                                 static_cast<int>(p->GetLevel()), out);
}

void CDlgPointReset::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_ALLOCATE, m_btnAllocate);
    DDX_Control(IDC_TIPS, m_staTips);
    DDX_Control(IDC_INFO, m_staInfo);
    DDX_Control(IDC_MODEL, m_imgModel);
    DDX_Control(IDC_HERO_TAB, m_btnHeroTab);
    DDX_Control(IDC_HELP, m_btnHelp);
    DDX_Control(IDC_PHANTLING_TAB, m_btnPhantlingTab);
    DDX_Control(IDC_CONFIRM, m_btnConfirm);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    DDX_Control(IDC_STONE, m_btnStone);
}

void CDlgPointReset::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CONFIRM, [this] { OnConfirm(); });
    PushMsgMap(WM_COMMAND, IDC_HERO_TAB, [this] { OnHeroTab(); });
    PushMsgMap(WM_COMMAND, IDC_PHANTLING_TAB, [this] { OnPhantlingTab(); });
    PushMsgMap(WM_COMMAND, IDC_ALLOCATE, [this] { OnAllocate(); });
    MapCloseButton(IDC_CANCEL);
}

int CDlgPointReset::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_btnAllocate, m_staTips, m_staInfo, m_imgModel, m_btnHeroTab, m_btnHelp,
             m_btnPhantlingTab, m_btnConfirm, m_btnCancel, m_btnStone);
    m_staInfo.SetMutiLine(1);
    m_staTips.SetMutiLine(1);
    return 1;
}

void CDlgPointReset::OnShown() {
    // Every showing starts on the hero, whatever tab it was closed on.
    m_nMode = MODE_HERO;
    m_idPhantling = 0;
    ShowHeroReset();
    SetTitle();
}

// Takes a dragged Phantling at the next press of the left button, wherever in the window it falls.
// Returning 1 before the base class is called keeps that press from also working a control.
int CDlgPointReset::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONDOWN) {
        CDragManager* pDrag = MainDragManager();
        SDragInfo info{};
        if (pDrag != nullptr && pDrag->GetDragInfo(&info) && info.nSrcKind == kResetDragSource &&
            info.nKind == GRIDCONTENT_PHANTLING) {
            // The mode goes first, as FillPhantlingInfo does nothing while the hero's mode is set.
            m_nMode = MODE_PHANTLING;
            ShowPhantlingReset(static_cast<std::uint32_t>(info.nData));
            pDrag->EndDrag();
            return 1;
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// The figure and then the bubble are drawn after the base class has drawn the window, so that they
// lie over it and the bubble lies over the figure.
int CDlgPointReset::Show() {
    const int r = CMyYvDialog::Show();
    DrawModel();
    DrawBubble();
    return r;
}

void CDlgPointReset::Refresh() {
    CMyYvDialog::Refresh();
    if (m_nMode == MODE_HERO)
        ShowHeroReset();
    else if (m_nMode == MODE_PHANTLING)
        ShowPhantlingReset(m_idPhantling);
}

// A reset changes the hero's attributes too, and a refresh at that moment would replace the result
// with the normal view; m_bResult holds it off.
void CDlgPointReset::OnHeroChanged() {
    if (IsWindowVisible() && m_nMode == MODE_HERO && !m_bResult)
        Refresh();
}

// Only the Phantling on view matters here; notices about the others are ignored, and a shown
// result stays as it does for the hero.
void CDlgPointReset::OnPhantlingChanged(std::uint32_t idPhantling) {
    if (IsWindowVisible() && m_nMode == MODE_PHANTLING && idPhantling == m_idPhantling &&
        !m_bResult)
        Refresh();
}

// Builds the hero's view from nothing. ClearView must run before LoadHeroModel, since it destroys
// the preview, and before the fill, since it blanks the texts and disables the confirm button. The
// result flag is dropped here, so change notices refresh the view again.
void CDlgPointReset::ShowHeroReset() {
    m_btnHeroTab.SetChecked(true);
    m_btnPhantlingTab.SetChecked(false);
    ClearView();
    m_idPhantling = 0;
    LoadHeroModel();
    SPointResetInfo info;
    if (GetHeroInfo(info))
        FillHeroInfo(info);
    else
        g_objHero.GetPointReset().QueryHero();
    SetTitle();
    m_bResult = false;
    m_btnStone.ShowWindow(5);
}

// The Phantling's counterpart of ShowHeroReset. The id is stored before the fill, because
// FillPhantlingInfo compares against it.
void CDlgPointReset::ShowPhantlingReset(std::uint32_t idPhantling) {
    m_btnHeroTab.SetChecked(false);
    m_btnPhantlingTab.SetChecked(true);
    ClearView();
    m_idPhantling = idPhantling;
    // Id 0 is the tab with no Phantling chosen: there is no model to load and nothing to query,
    // and the confirm button stays disabled.
    if (idPhantling == 0) {
        ClearBubble();
        return;
    }
    LoadPhantlingModel(idPhantling);
    SPointResetInfo info;
    if (GetPhantlingInfo(idPhantling, info))
        FillPhantlingInfo(idPhantling, info);
    else
        g_objHero.GetPointReset().QueryPhantling(idPhantling);
    SetTitle();
    m_bResult = false;
    m_btnStone.ShowWindow(5);
}

// Brings the window to the state both views start from. ShowWindow takes 5 to show and 0 to hide,
// so the confirm button is visible but disabled; CheckEmoney is what enables it.
void CDlgPointReset::ClearView() {
    m_pPreview.reset();
    SetInfoText("");
    m_btnConfirm.ShowWindow(5);
    m_btnConfirm.EnableWindow(false);
    m_staTips.SetWindowTextA("");
    m_btnStone.ShowWindow(5);
    m_btnAllocate.ShowWindow(0);
    ClearBubble();
}

void CDlgPointReset::SetTitle() {
    if (m_nMode == MODE_HERO)
        m_frame.Title().SetBackGroundAni("Retraining_ChrctRetrainTitle");
    else if (m_nMode == MODE_PHANTLING)
        m_frame.Title().SetBackGroundAni("Retraining_PetRetrainTitle");
}

// The offsets and zoom are set back first, since a Phantling shown before may have left its own. A
// missing record keeps these defaults, and a zoom of 0 in the record keeps 100.
void CDlgPointReset::LoadHeroModel() {
    m_nZoom = 100;
    m_nPreviewX = 0;
    m_nPreviewY = 0;
    if (IRoleData* pRole = RoleDataQuery())
        if (const CRoleRecord* pRecord = pRole->NeedRecord(
                ROLETABLE_LOOK_PREVIEW, static_cast<std::uint32_t>(g_objHero.GetLookValue()),
                "lookpreview", "CDlgPointReset")) {
            m_nPreviewX = pRecord->I32(LookPreviewLayout::DX);
            m_nPreviewY = pRecord->I32(LookPreviewLayout::DY);
            if (pRecord->U32(LookPreviewLayout::ZOOM) != 0)
                m_nZoom = static_cast<int>(pRecord->U32(LookPreviewLayout::ZOOM));
        }
    if (!m_pPreview)
        m_pPreview = std::make_unique<CDummy>();
    m_pPreview->CopyPlayerLook(static_cast<OBJID>(0));
}

// If the Phantling or its type record is missing, no preview is made, and DrawModel then draws
// nothing.
void CDlgPointReset::LoadPhantlingModel(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr || p->GetTypeRecord() == nullptr)
        return;
    if (!m_pPreview)
        m_pPreview = std::make_unique<CDummy>();
    m_pPreview->SetLook(static_cast<int>(p->GetLook()));
    ReadPreviewFigure(p->GetType(), m_nPreviewX, m_nPreviewY, m_nZoom);
}

void CDlgPointReset::DrawModel() {
    if (!m_pPreview)
        return;
    m_pPreview->Process();
    RECT rc{};
    m_imgModel.GetWindowRect(rc);
    // The figure stands at the middle of the image's width and three quarters down its height,
    // shifted by the offsets. An image from 100 to 300 across and 50 to 250 down, with no offsets,
    // gives the point 200, 200.
    const POINT at{rc.left + (rc.right - rc.left) / 2 + m_nPreviewX,
                   rc.top + (rc.bottom - rc.top) * 3 / 4 + m_nPreviewY};
    m_pPreview->Show(at, m_nZoom, kResetPreviewTilt, 0, 1);
}

// Fills the format with the next reset's number, the uses left, the cost, then three numbers for
// each attribute: its value now, its value after the reset and the points given back. With a count
// of 1, a used value of 0 and an attribute of 50 holding 20 allocated points, that gives 2, 2, the
// cost and then 50, 30, 20.
void CDlgPointReset::FillTable(std::uint32_t idFormat, const SPointResetInfo& info,
                               const std::uint32_t nValues[POINTRESET_POINTS]) {
    std::uint32_t nArgs[3 + 3 * POINTRESET_POINTS];
    nArgs[0] = info.dwCount + 1;
    // Both callers turn away a used value of kResetUses or more beforehand, so this is at least 1
    // and the cast cannot wrap.
    nArgs[1] = static_cast<std::uint32_t>(kResetUses - info.nValue);
    nArgs[2] = info.usCost;
    for (int i = 0; i < POINTRESET_POINTS; ++i) {
        nArgs[3 + 3 * i] = nValues[i];
        // The subtraction is unsigned and relies on the value already including the allocated
        // points.
        nArgs[4 + 3 * i] = nValues[i] - info.usPoint[i];
        nArgs[5 + 3 * i] = info.usPoint[i];
    }
    const std::uint32_t nSum = ResetPointSum(info.usPoint);
    const auto& a = nArgs;
    char sz[1024];
    // The arguments are written out one by one: 3 + 3 * 7 = 24 entries and the sum as the last. A
    // change of POINTRESET_POINTS means changing this list and the format texts with it.
    SafeFormat(sz, ResetText(idFormat), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
               a[10], a[11], a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21],
               a[22], a[23], nSum);
    SetInfoText(sz);
}

// Decides by the hero's emoney whether the reset can be confirmed; having exactly the cost is
// enough. It only returns the format's id, so the caller goes on to FillTable with it.
std::uint32_t CDlgPointReset::CheckEmoney(const SPointResetInfo& info, std::uint32_t idEnoughFirst,
                                          std::uint32_t idEnoughLast, std::uint32_t idShortFirst,
                                          std::uint32_t idShortLast) {
    char sz[512];
    if (g_objHero.GetEmoney() >= info.usCost) {
        const std::uint32_t range[2] = {idEnoughFirst, idEnoughLast};
        SafeFormat(sz, ResetRandomText(range), static_cast<unsigned>(info.usCost));
        SetBubbleText(sz);
        m_btnConfirm.EnableWindow(true);
        return kResetTextEnoughFormat;
    }
    const std::uint32_t range[2] = {idShortFirst, idShortLast};
    SafeFormat(sz, ResetRandomText(range), static_cast<unsigned>(info.usCost));
    SetBubbleText(sz);
    m_btnConfirm.EnableWindow(false);
    return kResetTextShortFormat;
}

// Runs through the reasons against a reset in order, and the first that holds gives the text and
// disables the confirm button. Only when none holds does CheckEmoney decide about the button.
void CDlgPointReset::FillHeroInfo(const SPointResetInfo& info) {
    if (m_nMode != MODE_HERO)
        return;
    SetTitle();
    m_staTips.SetWindowTextA("");
    m_btnConfirm.ShowWindow(5);
    m_btnAllocate.ShowWindow(0);
    if (info.dwCount == 0) {
        SetInfoText(ResetText(kResetTextHeroNoCount));
        m_btnConfirm.EnableWindow(false);
        return;
    }
    if (ResetPointSum(info.usPoint) == 0) {
        SetInfoText(ResetText(kResetTextHeroNothing));
        m_btnConfirm.EnableWindow(false);
        return;
    }
    char sz[512];
    if (info.nValue >= kResetUses) {
        SafeFormat(sz, ResetText(kResetTextHeroUsed), info.dwCount + 1);
        SetInfoText(sz);
        m_btnConfirm.EnableWindow(false);
        // Set directly and not through SetBubbleText, so this text is not scheduled to be said
        // again.
        m_bubble.SetText(ResetText(kResetTextHeroUsedBubble));
        return;
    }
    const std::uint32_t idFormat =
        CheckEmoney(info, kResetBubbleHeroEnough[0], kResetBubbleHeroEnough[1],
                    kResetBubbleHeroShort[0], kResetBubbleHeroShort[1]);
    // The values are cut to 16 bits, the width of the allocated points they are compared with.
    const std::uint32_t nValues[POINTRESET_POINTS] = {
        static_cast<std::uint16_t>(g_objHero.GetAttr36()),
        static_cast<std::uint16_t>(g_objHero.GetAttr37()),
        static_cast<std::uint16_t>(g_objHero.GetAttr38()),
        static_cast<std::uint16_t>(g_objHero.GetAttr39()),
        static_cast<std::uint16_t>(g_objHero.GetAttr40()),
        static_cast<std::uint16_t>(g_objHero.GetAttr41()),
        static_cast<std::uint16_t>(g_objHero.GetAttr42())};
    FillTable(idFormat, info, nValues);
}

// Works like FillHeroInfo, with the id checked as well, so that figures of a Phantling no longer
// on view are not shown.
void CDlgPointReset::FillPhantlingInfo(std::uint32_t idPhantling, const SPointResetInfo& info) {
    if (m_nMode != MODE_PHANTLING || idPhantling != m_idPhantling)
        return;
    SetTitle();
    m_staTips.SetWindowTextA("");
    m_btnConfirm.ShowWindow(5);
    m_btnAllocate.ShowWindow(0);
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    char sz[512];
    // Tested before the counts, so a Phantling below the level limit gets this text whatever its
    // counts say.
    if (p->IsBelowLevelLimit()) {
        SetInfoText(ResetText(kResetTextPhantlingLimit));
        m_btnConfirm.EnableWindow(false);
        return;
    }
    if (info.dwCount == 0) {
        SetInfoText(ResetText(kResetTextPhantlingNoCount));
        m_btnConfirm.EnableWindow(false);
        return;
    }
    if (ResetPointSum(info.usPoint) == 0) {
        SafeFormat(sz, ResetText(kResetTextPhantlingNothing), p->GetShownName());
        SetInfoText(sz);
        m_btnConfirm.EnableWindow(false);
        return;
    }
    if (info.nValue >= kResetUses) {
        SafeFormat(sz, ResetText(kResetTextPhantlingUsed), info.dwCount + 1, p->GetShownName());
        SetInfoText(sz);
        m_btnConfirm.EnableWindow(false);
        m_bubble.SetText(ResetText(kResetTextPhantlingUsedBubble));
        return;
    }
    const std::uint32_t idFormat =
        CheckEmoney(info, kResetBubblePhantlingEnough[0], kResetBubblePhantlingEnough[1],
                    kResetBubblePhantlingShort[0], kResetBubblePhantlingShort[1]);
    std::uint32_t nValues[POINTRESET_POINTS];
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        nValues[i] = p->GetAttr(i + 1);
    FillTable(idFormat, info, nValues);
}

// Swaps the controls for the result: the stone and the confirm button go, the allocate button
// comes. The text gives the points taken back and the free points there are now.
void CDlgPointReset::ShowResult(const SPointResetResult& result, std::uint32_t idFirst,
                                std::uint32_t idLast, std::uint32_t nFreePoints) {
    m_btnStone.ShowWindow(0);
    m_btnConfirm.ShowWindow(0);
    m_btnAllocate.ShowWindow(5);
    const std::uint32_t range[2] = {idFirst, idLast};
    SetBubbleText(ResetRandomText(range));
    char sz[512];
    SafeFormat(sz, ResetText(kResetTextResult),
               static_cast<std::uint32_t>(ResetPointSum(result.usPoint)), nFreePoints);
    SetInfoText(sz);
    m_staTips.SetWindowTextA(ResetText(kResetTextResultTips));
    // This effect is put on the hero even when a Phantling was reset; the other one belongs to the
    // window.
    g_objHero.AddEffect("retraining02");
    AddFgEffect("retraining01");
}

// A result that arrives while the Phantling tab is open is dropped. The flag is set before the
// view changes, so that attribute notices leave the result alone.
void CDlgPointReset::OnHeroResetResult(const SPointResetResult& result) {
    if (m_nMode != MODE_HERO)
        return;
    m_bResult = true;
    ShowResult(result, kResetBubbleHeroResult[0], kResetBubbleHeroResult[1],
               static_cast<std::uint16_t>(g_objHero.GetAttr43()));
}

// Taken only for the Phantling on view. One that is no longer owned has no free points to read, so
// no result text is written.
void CDlgPointReset::OnPhantlingResetResult(std::uint32_t idPhantling,
                                            const SPointResetResult& result) {
    if (m_nMode != MODE_PHANTLING || idPhantling != m_idPhantling)
        return;
    m_bResult = true;
    m_btnStone.ShowWindow(0);
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    ShowResult(result, kResetBubblePhantlingResult[0], kResetBubblePhantlingResult[1],
               p->m_nFreePoints);
}

// Sends no request itself: it hands the kind and the id to the confirmation window, with 0 for the
// hero. On an empty Phantling tab nothing opens.
void CDlgPointReset::OnConfirm() {
    if (m_pConfirm == nullptr)
        return;
    if (m_nMode == MODE_HERO)
        m_pConfirm->Open(RESETCONFIRM_HERO_RESET, 0);
    else if (m_nMode == MODE_PHANTLING && m_idPhantling != 0)
        m_pConfirm->Open(RESETCONFIRM_PHANTLING_RESET, m_idPhantling);
}

// Pressing the tab already open does nothing, except after a result, where it leads back to the
// normal view.
void CDlgPointReset::OnHeroTab() {
    if (m_nMode == MODE_HERO && !m_bResult)
        return;
    m_nMode = MODE_HERO;
    m_idPhantling = 0;
    ShowHeroReset();
    SetTitle();
}

// Opens without a Phantling; one has to be dragged in.
void CDlgPointReset::OnPhantlingTab() {
    if (m_nMode == MODE_PHANTLING && !m_bResult)
        return;
    m_nMode = MODE_PHANTLING;
    ShowPhantlingReset(0);
    // Must follow ShowPhantlingReset, whose ClearView blanks the information text.
    SetInfoText(ResetText(kResetTextPhantlingEmpty));
    SetTitle();
}

// For the hero it opens the equipment window. For a Phantling it opens the host, presses its way
// to the growth tab and selects the Phantling last. Windows already visible are not opened again,
// but the tabs are pressed all the same.
void CDlgPointReset::OnAllocate() {
    if (m_nMode == MODE_HERO) {
        if (m_pEquipment != nullptr && !m_pEquipment->IsWindowVisible())
            m_pEquipment->ShowDialog(5);
        return;
    }
    if (m_nMode != MODE_PHANTLING || m_idPhantling == 0)
        return;
    if (m_pHost != nullptr && !m_pHost->IsWindowVisible())
        m_pHost->ShowDialog(5);
    ResetPress(m_pHostTabs, kResetHostDetailTab);
    ResetPress(m_pAttribute, kResetGrowthTab);
    if (m_pAttribute != nullptr)
        m_pAttribute->SelectById(m_idPhantling);
}

// Shows the text now and keeps a copy to say once more after BUBBLE_REPEAT_MS. The copy is needed
// because callers such as CheckEmoney pass a buffer on their own stack.
void CDlgPointReset::SetBubbleText(const char* pszText) {
    if (pszText == nullptr)
        return;
    m_bubble.SetText(pszText);
    m_strPendingBubble = pszText;
    m_dwBubbleDue = timeGetTime() + BUBBLE_REPEAT_MS;
}

void CDlgPointReset::ClearBubble() {
    m_bubble.Clear();
    m_strPendingBubble.clear();
    m_dwBubbleDue = 0;
}

void CDlgPointReset::DrawBubble() {
    RECT rc{};
    m_imgModel.GetWindowRect(rc);
    m_bubble.Show((rc.left + rc.right) / 2, rc.top + 100, 0);
    // The signed difference keeps the test right when the millisecond clock wraps: with the due
    // time at 16 and the clock at 0xFFFFFFF0 it is -32, so not yet due. A due time of 0 means no
    // repeat is waiting, and clearing it below makes the text repeat only once.
    if (m_dwBubbleDue != 0 && static_cast<std::int32_t>(timeGetTime() - m_dwBubbleDue) >= 0) {
        m_bubble.SetText(m_strPendingBubble.c_str());
        m_dwBubbleDue = 0;
        m_strPendingBubble.clear();
    }
}
