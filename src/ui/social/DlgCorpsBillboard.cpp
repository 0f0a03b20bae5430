/*
 * Runs two legion text windows: one where the standing notice is read and rewritten, and one where
 * an order is written or read. Each switches between a reading and a writing form by showing and
 * hiding controls that stay bound throughout, and the hero's rank decides which form is offered.
 * The notice is taken from the hero's copy once that is loaded, otherwise it is requested by
 * message, and either way Refresh is what displays it. Sending a notice returns its window to the
 * reading form, while sending an order closes its window.
 */
#include "ui/social/DlgCorpsBillboard.h"

#include "feature/SynData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgSyndicate.h"
#include "role/Hero.h"
#include "text/CodePage.h"
#include "ui/base/SystemTextById.h"
#include "ui/social/SynRank.h"

namespace {

// Serves twice: Refresh displays it for an empty notice, and OnWrite recognises it so that it does
// not land in the edit box. Both must use the same id.
constexpr std::uint32_t TEXT_BILLBOARD_EMPTY = 160259;
constexpr std::uint32_t TEXT_ORDER_EMPTY = 200953;
constexpr std::uint32_t TEXT_ORDER_FULL = 200954;
constexpr std::uint16_t SYNACT_BILLBOARD_QUERY = 14;
constexpr std::uint16_t SYNACT_BILLBOARD_PUBLISH = 15;
constexpr DWORD BILLBOARD_EDIT_COLOUR = 0xffffff;
constexpr WPARAM AFFICHE_KEY_BACK = 8;

} // namespace

// ---- the billboard ----

void CDlgCorpsBillboard::DoDataExchange() {
    BindFrame(m_frame, BILLBOARD_IDC_TITLE, BILLBOARD_IDC_HELP, BILLBOARD_IDC_CLOSE);
    DDX_Control(BILLBOARD_IDC_NOTICE, m_staNotice);
    DDX_Control(BILLBOARD_IDC_EDIT, m_edtNotice);
    DDX_Control(BILLBOARD_IDC_WRITE, m_btnWrite);
    DDX_Control(BILLBOARD_IDC_SEND, m_btnSend);
    DDX_Control(BILLBOARD_IDC_CLOSE2, m_btnClose2);
}

void CDlgCorpsBillboard::MessageMap() {
    PushMsgMap(WM_COMMAND, BILLBOARD_IDC_WRITE, [this] { OnWrite(); });
    PushMsgMap(WM_COMMAND, BILLBOARD_IDC_SEND, [this] { OnSend(); });
    MapCloseButton(BILLBOARD_IDC_CLOSE2);
}

int CDlgCorpsBillboard::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // All the controls are registered as shown, including those of the form not in use.
    // ShowReadForm, run at each showing, hides the edit box and the send button again.
    AddShown(m_frame, m_staNotice, m_edtNotice, m_btnWrite, m_btnSend, m_btnClose2);
    m_staNotice.SetMutiLine(1);
    m_edtNotice.SetFontColor(BILLBOARD_EDIT_COLOUR);
    m_edtNotice.SetLimitText(NOTICE_LIMIT);
    return 1;
}

void CDlgCorpsBillboard::OnShown() {
    ShowReadForm();
    // A loaded notice is displayed without asking the server. Otherwise only the query goes out,
    // and the static keeps its previous text until Refresh is called with the notice.
    if (g_objHero.IsSynBillboardLoaded() != 0) {
        Refresh(g_objHero.GetSynBillboard());
    } else {
        CMsgSyndicate msgQuery;
        if (msgQuery.Create(SYNACT_BILLBOARD_QUERY, 0))
            msgQuery.Send();
    }
}

void CDlgCorpsBillboard::Refresh(const char* pszText) {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // A new text ends any editing in progress: the edit box is hidden and the static comes back,
    // whoever called Refresh.
    ShowReadForm();
    m_staNotice.SetWindowTextA(pszText != nullptr && pszText[0] != '\0'
                                   ? pszText
                                   : CHero::DataSetText(TEXT_BILLBOARD_EMPTY));
}

// The write button depends on the hero's rank now, so it is decided afresh each time the form is
// entered.
void CDlgCorpsBillboard::ShowReadForm() {
    m_edtNotice.ShowWindow(0);
    m_staNotice.ShowWindow(5);
    m_btnWrite.ShowWindow(IsHeroLegionLeader() ? 5 : 0);
    m_btnSend.ShowWindow(0);
}

void CDlgCorpsBillboard::OnWrite() {
    // The rank can change while the window is open, so the button's visibility alone is not relied
    // on. A hero who is no longer leader loses both buttons and stays in the reading form.
    if (!IsHeroLegionLeader()) {
        m_btnWrite.ShowWindow(0);
        m_btnSend.ShowWindow(0);
        return;
    }
    m_edtNotice.ShowWindow(5);
    m_staNotice.ShowWindow(0);
    const std::string notice = m_staNotice.GetWindowText();
    // The placeholder of an empty notice is not the leader's text.
    m_edtNotice.SetWindowTextA(notice == CHero::DataSetText(TEXT_BILLBOARD_EMPTY) ? ""
                                                                                  : notice.c_str());
    m_edtNotice.SetFocus();
    m_btnWrite.ShowWindow(0);
    m_btnSend.ShowWindow(5);
}

void CDlgCorpsBillboard::OnSend() {
    // NOTICE_LIMIT is 254, so the 256 bytes hold the longest notice the edit box accepts and its
    // terminator.
    char szText[NOTICE_LIMIT + 2];
    m_edtNotice.GetTextBuf(szText, sizeof szText);
    // An empty notice is not sent, and the writing form stays open.
    if (szText[0] == '\0')
        return;
    CMsgSyndicate msgPublish;
    if (msgPublish.Create(SYNACT_BILLBOARD_PUBLISH, 0, szText))
        msgPublish.Send();
    // The writer sees it before the server answers.
    Refresh(szText);
}

// ---- the order editor ----

void CDlgCorpsAffiche::DoDataExchange() {
    BindFrame(m_frame, AFFICHE_IDC_TITLE, AFFICHE_IDC_HELP, AFFICHE_IDC_CLOSE);
    DDX_Control(AFFICHE_IDC_ORDER, m_staOrder);
    DDX_Control(AFFICHE_IDC_EDIT, m_edtOrder);
    DDX_Control(AFFICHE_IDC_SEND, m_btnSend);
    DDX_Control(AFFICHE_IDC_CANCEL, m_btnCancel);
    DDX_Control(AFFICHE_IDC_OK, m_btnOk);
}

void CDlgCorpsAffiche::MessageMap() {
    PushMsgMap(WM_COMMAND, AFFICHE_IDC_SEND, [this] { OnSend(); });
    for (unsigned nClose : {AFFICHE_IDC_CANCEL, AFFICHE_IDC_OK})
        MapCloseButton(nClose);
}

int CDlgCorpsAffiche::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staOrder, m_edtOrder, m_btnSend, m_btnCancel, m_btnOk);
    m_staOrder.SetMutiLine(1);
    m_edtOrder.SetFontColor(BILLBOARD_EDIT_COLOUR);
    m_edtOrder.SetLimitText(ORDER_LIMIT);
    return 1;
}

// A leader gets the edit box with send and cancel, any other rank the static text with the OK
// button. The two sets are complementary, so exactly one is visible.
void CDlgCorpsAffiche::OnShown() {
    // The form follows the rank at each showing.
    const bool bWriter = g_objHero.GetSyndicateRank() == SYNRANK_LEADER;
    m_edtOrder.ShowWindow(bWriter ? 5 : 0);
    m_btnSend.ShowWindow(bWriter ? 5 : 0);
    m_btnCancel.ShowWindow(bWriter ? 5 : 0);
    m_staOrder.ShowWindow(bWriter ? 0 : 5);
    m_btnOk.ShowWindow(bWriter ? 0 : 5);
    if (bWriter) {
        // An order is written from scratch each time, so what was typed at an earlier showing is
        // dropped.
        m_edtOrder.SetWindowTextA("");
        BringWindowToTop();
        m_edtOrder.SetFocus();
    } else {
        m_staOrder.SetWindowTextA(g_objHero.GetSynData().GetMilitaryOrder());
    }
}

int CDlgCorpsAffiche::PreTranslateMessage(MSG* pMsg) {
    // Warns when a character is typed into an edit box already holding 255. Backspace is left out
    // because it shortens the text. The message still goes on to the base class, and SetLimitText
    // is what bounds the text.
    if (pMsg->message == WM_CHAR && pMsg->wParam != AFFICHE_KEY_BACK && m_edtOrder.HasFocus() &&
        static_cast<int>(m_edtOrder.GetWindowText().size()) >= ORDER_LIMIT)
        ShowSystemTextById(TEXT_ORDER_FULL);
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgCorpsAffiche::OnSend() {
    if (g_objHero.GetSyndicateRank() != SYNRANK_LEADER)
        return;
    // Trimming comes before the empty check, so an order of blanks and line breaks counts as empty
    // and keeps the window open with a message.
    const std::string order = plat::text::Trim(m_edtOrder.GetWindowText(), " \t\r\n");
    if (order.empty()) {
        ShowSystemTextById(TEXT_ORDER_EMPTY);
        return;
    }
    g_objHero.SendSynOrder(order.c_str());
    ShowDialog(0);
}
