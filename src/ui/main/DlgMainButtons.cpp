#include "ui/main/DlgMainButtons.h"

#include "foundation/BaseFunc.h"
#include "gui/YvGui.h"
#include "profile/Profile.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/main/DlgGameInterface.h"

namespace {

constexpr int GRAVE_FEW = 3;  // below: the small soul
constexpr int GRAVE_MANY = 5; // above: the large soul
constexpr const char* kGraveSouls[] = {"soul01", "soul02", "soul03"};

} // namespace

const unsigned CDlgMainButtons::kPlainIds[kPlainButtons] = {
    MAINBTN_ADVICE,       MAINBTN_LEAVE_TEAM,   MAINBTN_SMALL_CARD,   MAINBTN_PROGRESS,
    MAINBTN_PROTECT_1,    MAINBTN_PROTECT_2,    MAINBTN_RECALL_1,     MAINBTN_RECALL_2,
    MAINBTN_WARNING,      MAINBTN_UPDATE,       MAINBTN_COMMAND,      MAINBTN_EXAM,
    MAINBTN_BIG_CARD,     MAINBTN_REMOTE_STALL, MAINBTN_BUFF_HINT,    MAINBTN_PIGEON_QUERY,
    MAINBTN_PIGEON_LABEL, MAINBTN_AUCTION_LINK, MAINBTN_AUCTION_TEXT, MAINBTN_CHAT_SIZE};

CDlgMainButtons::CDlgMainButtons() : CMyYvDialog(DLG_MAIN_BUTTONS) {
    DoDataExchange();
    MessageMap();
    AddCtrl(&m_btnGrave, false);
    AddCtrl(&m_imgDurability, false);
    for (CMyYvImage& img : m_imgPortrait)
        AddCtrl(&img, false);
    for (CMyYvButton& btn : m_btnPlain)
        AddCtrl(&btn, false);
}

void CDlgMainButtons::PlaceControls() {
    auto place = [](CYvCtrl& ctrl) {
        if (const CYvLayoutEntry* pEntry = YvGuiMgrQuery()->GetLayoutEntry(
                static_cast<int>(DLG_MAIN_BUTTONS), static_cast<int>(ctrl.GetDlgCtrlID())))
            ctrl.ApplyLayout(*pEntry, POINT{0, 0});
    };
    place(m_btnGrave);
    place(m_imgDurability);
    for (CMyYvImage& img : m_imgPortrait)
        place(img);
    for (CMyYvButton& btn : m_btnPlain)
        place(btn);
}

void CDlgMainButtons::ShowInGameButtons() {
    for (unsigned id : {MAINBTN_PIGEON_QUERY, MAINBTN_PIGEON_LABEL, MAINBTN_ADVICE})
        ShowButton(id, true);
    for (unsigned id :
         {MAINBTN_EXAM, MAINBTN_SMALL_CARD, MAINBTN_BIG_CARD, MAINBTN_PROGRESS, MAINBTN_PROTECT_1,
          MAINBTN_PROTECT_2, MAINBTN_RECALL_1, MAINBTN_RECALL_2, MAINBTN_PORTRAIT_1,
          MAINBTN_PORTRAIT_2, MAINBTN_WARNING, MAINBTN_COMMAND, MAINBTN_UPDATE})
        ShowButton(id, false);
}

void CDlgMainButtons::HideAll() {
    for (unsigned id :
         {MAINBTN_EXAM, MAINBTN_REMOTE_STALL, MAINBTN_SMALL_CARD, MAINBTN_DURABILITY,
          MAINBTN_PIGEON_LABEL, MAINBTN_PIGEON_QUERY, MAINBTN_LEAVE_TEAM, MAINBTN_ADVICE,
          MAINBTN_COMMAND, MAINBTN_UPDATE, MAINBTN_AUCTION_LINK, MAINBTN_AUCTION_TEXT})
        ShowButton(id, false);
}

void CDlgMainButtons::HideOnLogout() {
    for (unsigned id : {MAINBTN_COMMAND, MAINBTN_ADVICE, MAINBTN_BUFF_HINT})
        ShowButton(id, false);
}

void CDlgMainButtons::BeginChatDrag(int y) {
    m_bChatDrag = true;
    m_nLastDragY = y;
}

int CDlgMainButtons::DragChatSize(int y) {
    if (!m_bChatDrag)
        return 0;
    const int d = y - m_nLastDragY;
    m_nLastDragY = y;
    return d;
}

void CDlgMainButtons::DoDataExchange() {
    DDX_Control(MAINBTN_GRAVE, m_btnGrave);
    DDX_Control(MAINBTN_DURABILITY, m_imgDurability);
    DDX_Control(MAINBTN_PORTRAIT_1, m_imgPortrait[0]);
    DDX_Control(MAINBTN_PORTRAIT_2, m_imgPortrait[1]);
    for (std::size_t i = 0; i < kPlainButtons; ++i)
        DDX_Control(kPlainIds[i], m_btnPlain[i]);
}

CYvCtrl* CDlgMainButtons::GetButton(unsigned nCtrlId) const {
    return GetCtrl(nCtrlId);
}

bool CDlgMainButtons::IsButtonShown(unsigned nCtrlId) const {
    const CYvCtrl* pCtrl = GetButton(nCtrlId);
    return pCtrl && pCtrl->IsWindowVisible();
}

void CDlgMainButtons::ShowButton(unsigned nCtrlId, bool bShow) {
    if (CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->ShowWindow(bShow ? 5 : 0);
}

RECT CDlgMainButtons::GetButtonRect(unsigned nCtrlId) const {
    RECT rc{};
    if (const CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->GetWindowRect(rc);
    return rc;
}

void CDlgMainButtons::MoveButton(unsigned nCtrlId, int x, int y, int nWidth, int nHeight) {
    if (CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->MoveWindow(x, y, nWidth, nHeight);
}

void CDlgMainButtons::UpdateGraveEffect(int nGraveCount) {
    const int nShown = nGraveCount < GRAVE_FEW ? 0 : nGraveCount <= GRAVE_MANY ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (i != nShown)
            m_btnGrave.DeleteEffect(kGraveSouls[i]);
    m_btnGrave.AddEffect(kGraveSouls[nShown]);
}

void CDlgMainButtons::ToggleWindow(unsigned nDialogId) {
    if (m_pInterface == nullptr)
        return;
    if (CMyYvDialog* pDlg = m_pInterface->GetWindow(nDialogId))
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

void CDlgMainButtons::MessageMap() {
    const std::pair<unsigned, unsigned> toggles[] = {
        {MAINBTN_PIGEON_QUERY, 343}, {1803, 397},          {MAINBTN_REMOTE_STALL, 437},
        {MAINBTN_SMALL_CARD, 449},   {MAINBTN_GRAVE, 459}, {MAINBTN_COMMAND, 477},
    };
    for (const auto& [nCtrl, nDialog] : toggles)
        PushMsgMap(WM_COMMAND, nCtrl, [this, nDialog = nDialog] { ToggleWindow(nDialog); });
    PushMsgMap(WM_COMMAND, MAINBTN_ADVICE, [this] { OnSuggestion(); });
    PushMsgMap(WM_COMMAND, 1805, [this] { OnNewsLink(); });
    PushMsgMap(WM_COMMAND, 1889, [this] {
        if (m_pInterface != nullptr)
            m_pInterface->OpenShop(1, SHOP_ID_EMONEY);
    });
    for (unsigned nCtrl : {3183u, 1959u, 1797u})
        PushMsgMap(WM_COMMAND, nCtrl, [] {});
}

LRESULT CDlgMainButtons::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW && wParam == 0) {
        m_bChatDrag = false;
        m_nLastDragY = 0;
    }
    if (msg == WM_RBUTTONDOWN)
        return 0;
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

bool CDlgMainButtons::RouteMouse(UINT msg, POINT pt) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP && msg != WM_RBUTTONDOWN)
        return false;
    CYvCtrl* pCtrl = CtrlFromPoint(pt);
    if (pCtrl == nullptr)
        return false;
    if (msg == WM_RBUTTONDOWN)
        return true; // swallowed: a right click closes nothing here
    pCtrl->SendMessageA(
        msg, 0, MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
    return true;
}

void CDlgMainButtons::OnSuggestion() {
    char szUrl[512] = {};
    GetPrivateProfileStringA(SUGGESTION_SECTION, SUGGESTION_KEY, "", szUrl, sizeof szUrl,
                             SUGGESTION_SETUP_FILE);
    if (szUrl[0] == '\0')
        return;
    CWebLinkHelper link;
    if (!link.OpenWebLink(szUrl))
        LogMsg("The suggestion page is not an allowed web address; nothing opens.");
}

void CDlgMainButtons::OnNewsLink() {
    CWebLinkHelper link;
    link.OpenWebLink(m_strNewsLink.c_str());
}
