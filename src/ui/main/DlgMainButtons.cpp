#include "ui/main/DlgMainButtons.h"

#include "gui/YvGui.h"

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
