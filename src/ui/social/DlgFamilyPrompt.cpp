/*
 * Turns a request kept in the hero's family data into a question, and the pressed button into the
 * matching answer. ShowRequest checks the names for the given kind, builds the text, shows the
 * window and stores the kind; Answer picks the reply by that stored kind and hides the window. The
 * dialog keeps no name of its own: Answer reads it from the family data again, so that data must
 * still hold the request when a button is pressed.
 */
#include "ui/social/DlgFamilyPrompt.h"

#include "feature/FamilyData.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"

namespace {

constexpr std::uint32_t TEXT_FAMILY_PROMPT_APPLY = 200336;
constexpr std::uint32_t TEXT_FAMILY_PROMPT_INVITE = 200340;
constexpr std::uint32_t TEXT_FAMILY_PROMPT_ALLY = 200349;
// The words of the kept invitation as the record stores them; the answer
// sends the second word of the line back. The alliance request keeps that
// word first.
constexpr int FAMILY_PROMPT_ANSWER_WORD = 1;
constexpr int FAMILY_PROMPT_OTHER_WORD = 0;

} // namespace

void CDlgFamilyPrompt::DoDataExchange() {
    DDX_Control(FAMILYPROMPT_IDC_TEXT, m_staText);
    DDX_Control(FAMILYPROMPT_IDC_ACCEPT, m_btnAccept);
    DDX_Control(FAMILYPROMPT_IDC_REFUSE, m_btnRefuse);
}

void CDlgFamilyPrompt::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILYPROMPT_IDC_ACCEPT, [this] { Answer(true); });
    PushMsgMap(WM_COMMAND, FAMILYPROMPT_IDC_REFUSE, [this] { Answer(false); });
}

int CDlgFamilyPrompt::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staText, m_btnAccept, m_btnRefuse);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgFamilyPrompt::SetKindText(int nKind, const char* pszText) {
    // A null text changes neither field, so the kind and the words on screen stay a pair.
    if (pszText == nullptr)
        return;
    m_nKind = nKind;
    m_staText.SetWindowTextA(pszText);
}

// Each refusal returns before the window or m_nKind is touched, so a prompt already open keeps its
// text and kind.
bool CDlgFamilyPrompt::ShowRequest(int nKind) {
    const CFamilyData& family = g_objHero.GetFamilyData();
    char sz[512];
    switch (nKind) {
    case KIND_APPLY:
        if (family.GetApplicant()[0] == '\0')
            return false;
        SafeFormat(sz, CHero::DataSetText(TEXT_FAMILY_PROMPT_APPLY), family.GetApplicant(),
                   family.GetInfo().szName);
        break;
    case KIND_INVITE:
        if (family.GetInviteName(FAMILY_PROMPT_ANSWER_WORD)[0] == '\0')
            return false;
        // The text takes the words in reverse of their stored order: word 1, then word 0.
        SafeFormat(sz, CHero::DataSetText(TEXT_FAMILY_PROMPT_INVITE),
                   family.GetInviteName(FAMILY_PROMPT_ANSWER_WORD),
                   family.GetInviteName(FAMILY_PROMPT_OTHER_WORD));
        break;
    case KIND_ALLY:
        // Both names go into the text, so one empty name is enough to refuse; Answer sends just
        // name 0.
        if (family.GetAllyRequestName(0)[0] == '\0' || family.GetAllyRequestName(1)[0] == '\0')
            return false;
        SafeFormat(sz, CHero::DataSetText(TEXT_FAMILY_PROMPT_ALLY), family.GetAllyRequestName(0),
                   family.GetAllyRequestName(1));
        break;
    default:
        return false;
    }
    ShowDialog(5);
    BringWindowToTop();
    SetKindText(nKind, sz);
    Refresh();
    return true;
}

void CDlgFamilyPrompt::Answer(bool bAccept) {
    const CFamilyData& family = g_objHero.GetFamilyData();
    const int nAccept = bAccept ? 1 : 0;
    switch (m_nKind) {
    case KIND_APPLY:
        g_objHero.AnswerFamilyApply(family.GetApplicant(), nAccept);
        break;
    case KIND_INVITE:
        g_objHero.AnswerFamilyInvite(family.GetInviteName(FAMILY_PROMPT_ANSWER_WORD), nAccept);
        break;
    case KIND_ALLY:
        g_objHero.AnswerFamilyAlly(family.GetAllyRequestName(0), nAccept);
        break;
    // With the initial kind 0 nothing is sent, yet the window still hides.
    default:
        break;
    }
    ShowDialog(0);
}
