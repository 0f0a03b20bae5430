/*
 * Fills and draws a window that breaks one Phantling's power into rows of text, with ten tip
 * buttons beside them. SetPhantling stores an id and Refresh turns it into texts, at once if the
 * window is visible and otherwise from OnShown. Only the id is kept, so the Phantling is looked up
 * again on each refresh. A tip button goes through OnTipButton to the separate tips window and
 * marks one label; Show then compares buttons and marks with that window's state on every drawing.
 * The tips window must be handed over with SetTipsWindow, or the buttons only mark labels until
 * the next drawing.
 */
#include "ui/phantling/DlgPhantlingPower.h"

#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPhantlingPowerTips.h"
#include "window/WinMsg.h"

namespace {

// Entry i is bound to m_statics[i]. The list holds the text controls only, so it skips the ids of
// the help, close, OK and tip buttons. It must have STATIC_AMOUNT entries: a missing one would
// become id 0.
constexpr unsigned kStaticIds[CDlgPhantlingPower::STATIC_AMOUNT] = {
    3489, 3492, 3493, 3494, 3497, 3498, 3499, 3500, 3502, 3503, 3505, 3506, 3508, 3509,
    3511, 3512, 3514, 3515, 3516, 3518, 3519, 3521, 3522, 3523, 3525, 3526, 3528, 3529};

constexpr std::uint32_t TEXT_TITLE = 201480;
constexpr std::uint32_t TEXT_BASIC_SECTION = 201481;
constexpr std::uint32_t TEXT_LEVEL = 201482;
constexpr std::uint32_t TEXT_LEVEL_VALUE = 201483;
constexpr std::uint32_t TEXT_BASIC_TOTAL = 201484;
constexpr std::uint32_t TEXT_SCORE_SECTION = 201485;
constexpr std::uint32_t TEXT_ATTR = 201486;
constexpr std::uint32_t TEXT_BLOODLINE = 201487;
constexpr std::uint32_t TEXT_EXPERIENCE = 201488;
constexpr std::uint32_t TEXT_CHARACTER = 201489;
constexpr std::uint32_t TEXT_TALENT = 201490;
constexpr std::uint32_t TEXT_RANKING_SECTION = 201492;
constexpr std::uint32_t TEXT_STAR_RANKING = 201493;
constexpr std::uint32_t TEXT_EXP_RANKING = 201494;
constexpr std::uint32_t TEXT_OTHER_SECTION = 201495;
constexpr std::uint32_t TEXT_IMMORTAL = 201496;
constexpr std::uint32_t TEXT_HOUSE = 201497;
constexpr std::uint32_t TEXT_BONUS_TOTAL = 201498;
constexpr std::uint32_t TEXT_FINAL = 201499;
// A score value: the sign text, then the number.
constexpr std::uint32_t TEXT_SIGNED_VALUE = 201373;
// What the labels of the rows still to come end with.
constexpr std::uint32_t TEXT_JOINED_END = 201570;

// The tip buttons' frames.
constexpr int FRAME_NORMAL = 0;
constexpr int FRAME_DOWN = 1;
constexpr int FRAME_HOVER = 3;

// A data-set text formatted with program values (never a format of its own
// when it cannot take them: the checked formatter then keeps the text).
template <class... Args> std::string Formatted(std::uint32_t idText, const Args&... args) {
    char sz[256] = "";
    SafeFormat(sz, CHero::DataSetText(idText), args...);
    return sz;
}

// A score part in hundredths: "+" and the whole part, or no sign for 0.
std::string ScoreValue(std::uint32_t nHundredths) {
    // The fraction is dropped, not rounded: 1299 gives "+" and 12. The sign depends on the
    // undivided value, so 50 gives "+" and 0, while 0 gives 0 without a sign.
    return Formatted(TEXT_SIGNED_VALUE, nHundredths != 0 ? "+" : "", nHundredths / 100);
}

// A label followed by the text that ends the joined labels.
std::string Joined(std::uint32_t idText) {
    char sz[256] = "";
    // Both data-set texts are passed as arguments to a fixed format, so a percent sign inside
    // either of them is copied as it stands.
    SafeFormat(sz, "%s%s", CHero::DataSetText(idText), CHero::DataSetText(TEXT_JOINED_END));
    return sz;
}

} // namespace

void CDlgPhantlingPower::DoDataExchange() {
    for (std::size_t i = 0; i < m_statics.size(); ++i)
        DDX_Control(kStaticIds[i], m_statics[i]);
    // The frame gets 0 instead of a title id because IDC_TITLE is already bound above as the first
    // entry of kStaticIds; Refresh writes its text.
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_OK, m_btnOk);
    for (std::size_t i = 0; i < kTipButtonIds.size(); ++i)
        DDX_Control(kTipButtonIds[i], m_tipButtons[i]);
}

void CDlgPhantlingPower::MessageMap() {
    MapCloseButton(IDC_OK);
    // i is captured by value, so each handler keeps its own number. Tips count from 1 and the
    // arrays from 0: button 3495 at position 0 opens tip 1, button 3527 at position 9 opens tip
    // 10.
    for (int i = 0; i < TIP_AMOUNT; ++i)
        PushMsgMap(WM_COMMAND, kTipButtonIds[static_cast<std::size_t>(i)],
                   [this, i] { OnTipButton(i + 1); });
}

int CDlgPhantlingPower::OnInitDialog() {
    SetUpOnce();
    AddShown(m_statics, m_frame, m_btnOk, m_tipButtons);
    return 1;
}

// SetPhantling on a hidden window only stores the id, so the texts have to be filled here.
void CDlgPhantlingPower::OnShown() {
    Refresh();
}

// Dropping the id means the next showing needs a new SetPhantling call; without one, Refresh stops
// early and the previous texts stay in the controls.
void CDlgPhantlingPower::OnHidden() {
    m_idPhantling = 0;
    ClearMarks();
}

// An id of 0 keeps the Phantling already set rather than clearing it.
void CDlgPhantlingPower::SetPhantling(std::uint32_t idPhantling) {
    if (idPhantling == 0)
        return;
    m_idPhantling = idPhantling;
    if (IsWindowVisible())
        Refresh();
}

void CDlgPhantlingPower::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || m_idPhantling == 0)
        return;
    // An observed Phantling is evaluated from the observed list; an id found
    // in neither list clears the figures, never showing an earlier one's.
    const CPhantling* p = g_objHero.GetPhantling(m_idPhantling);
    // The hero's own list is asked first, so an id present in both lists is evaluated from the own
    // one.
    if (p == nullptr)
        p = g_objHero.GetObservedPhantling(m_idPhantling);
    if (p == nullptr) {
        // Only the controls that carry figures are emptied here; headings and row labels do not
        // depend on the Phantling and keep their text.
        for (unsigned nId : {IDC_LEVEL, IDC_LEVEL_VALUE, IDC_BASIC_TOTAL, IDC_ATTR_VALUE,
                             IDC_BLOODLINE_VALUE, IDC_EXPERIENCE_VALUE, IDC_CHARACTER_VALUE,
                             IDC_TALENT_VALUE, IDC_BONUS_TOTAL, IDC_FINAL})
            if (CYvCtrl* pCtrl = GetCtrl(nId))
                pCtrl->SetWindowTextA("");
        return;
    }
    // The total is cut to whole points once, while ScoreValue cuts each part separately, so the
    // parts shown need not add up to it: parts of 150 and 150 read 1 and 1, but a total of 300
    // reads 3.
    const std::uint32_t nScore = p->GetScore() / 100;
    const auto nStars = static_cast<std::uint16_t>(p->GetStars());
    // A control that is not found is skipped, so one absent row does not stop the rest from being
    // filled.
    const auto Put = [this](unsigned nId, const std::string& text) {
        if (CYvCtrl* pCtrl = GetCtrl(nId))
            pCtrl->SetWindowTextA(text.c_str());
    };
    Put(IDC_TITLE, CHero::DataSetText(TEXT_TITLE));
    Put(IDC_BASIC_SECTION, CHero::DataSetText(TEXT_BASIC_SECTION));
    Put(IDC_LEVEL, Formatted(TEXT_LEVEL, p->GetLevel()));
    // The star count feeds three texts: this one, the basic total and the final line. The bonus
    // total is the one that uses nScore.
    Put(IDC_LEVEL_VALUE, Formatted(TEXT_LEVEL_VALUE, nStars));
    Put(IDC_BASIC_TOTAL, Formatted(TEXT_BASIC_TOTAL, nStars));
    Put(IDC_SCORE_SECTION, CHero::DataSetText(TEXT_SCORE_SECTION));
    Put(IDC_ATTR, CHero::DataSetText(TEXT_ATTR));
    Put(IDC_ATTR_VALUE, ScoreValue(p->GetAttrScoreSum()));
    // The bloodline and experience parts of the appraisal score.
    Put(IDC_BLOODLINE, CHero::DataSetText(TEXT_BLOODLINE));
    Put(IDC_BLOODLINE_VALUE, ScoreValue(p->m_nScoreBonusB));
    Put(IDC_EXPERIENCE, CHero::DataSetText(TEXT_EXPERIENCE));
    Put(IDC_EXPERIENCE_VALUE, ScoreValue(p->m_nScoreBonusA));
    Put(IDC_CHARACTER, CHero::DataSetText(TEXT_CHARACTER));
    // The character and talent rows pass a constant 0, which ScoreValue writes without a sign.
    Put(IDC_CHARACTER_VALUE, ScoreValue(0));
    Put(IDC_TALENT, CHero::DataSetText(TEXT_TALENT));
    Put(IDC_TALENT_VALUE, ScoreValue(0));
    Put(IDC_RANKING_SECTION, CHero::DataSetText(TEXT_RANKING_SECTION));
    Put(IDC_STAR_RANKING, Joined(TEXT_STAR_RANKING));
    Put(IDC_STAR_RANKING_VALUE, "");
    Put(IDC_EXP_RANKING, Joined(TEXT_EXP_RANKING));
    Put(IDC_EXP_RANKING_VALUE, "");
    Put(IDC_OTHER_SECTION, CHero::DataSetText(TEXT_OTHER_SECTION));
    Put(IDC_IMMORTAL, Joined(TEXT_IMMORTAL));
    Put(IDC_IMMORTAL_VALUE, "");
    Put(IDC_HOUSE, Joined(TEXT_HOUSE));
    Put(IDC_HOUSE_VALUE, "");
    Put(IDC_BONUS_TOTAL, Formatted(TEXT_BONUS_TOTAL, nScore));
    Put(IDC_FINAL, Formatted(TEXT_FINAL, nStars));
}

// Takes the 1-based tip number. Pressing the button of the open tip makes ShowTip hide it, yet the
// label is still marked below; the next UpdateTipButtons finds the tips window hidden and removes
// that mark.
void CDlgPhantlingPower::OnTipButton(int nIndex) {
    if (nIndex < 1 || nIndex > TIP_AMOUNT)
        return;
    if (m_pTips != nullptr)
        m_pTips->ShowTip(nIndex);
    MarkLabel(kTipLabelIds[static_cast<std::size_t>(nIndex - 1)]);
}

void CDlgPhantlingPower::ClearMarks() {
    for (unsigned nId : kTipLabelIds)
        if (CYvCtrl* p = GetCtrl(nId))
            p->DeleteFgEffect(MARK_EFFECT);
}

// Clearing first keeps the effect on one label at a time, also when the same label is marked
// twice.
void CDlgPhantlingPower::MarkLabel(unsigned nLabelId) {
    ClearMarks();
    if (CYvCtrl* p = GetCtrl(nLabelId))
        p->AddFgEffect(MARK_EFFECT);
}

// Chooses each tip button's frame anew. The down frame wins for the open tip or for a button
// pressed under the cursor, then comes the hover frame, then the normal one. CTipButton's empty
// AdjustFrame leaves this choice in place.
void CDlgPhantlingPower::UpdateTipButtons() {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    // Without a GUI manager the cursor is put at -1, -1, and bDown stays false.
    const POINT cursor = pGui != nullptr ? pGui->GetCursorPos() : POINT{-1, -1};
    const bool bDown = pGui != nullptr && pGui->IsLeftButtonDown();
    const bool bTipsShown = m_pTips != nullptr && m_pTips->IsWindowVisible();
    for (int i = 0; i < TIP_AMOUNT; ++i) {
        CYvCtrl* pButton = GetCtrl(kTipButtonIds[static_cast<std::size_t>(i)]);
        if (pButton == nullptr)
            continue;
        const bool bHover = pButton->PtInWindow(cursor);
        int nFrame = FRAME_NORMAL;
        // bTipsShown already implies that m_pTips is set, so it must be tested before GetIndex is
        // called. The index is 1-based, hence i + 1.
        if ((bTipsShown && m_pTips->GetIndex() == i + 1) || (bHover && bDown))
            nFrame = FRAME_DOWN;
        else if (bHover)
            nFrame = FRAME_HOVER;
        pButton->SetFrame(nFrame);
    }
    // The tips window can also be closed by its own controls, which do not report here, so a
    // leftover mark is removed at the next drawing.
    if (!bTipsShown)
        ClearMarks();
}

int CDlgPhantlingPower::Show() {
    if (!IsWindowVisible())
        return 0;
    // Frames and marks have to be settled before the base class draws the controls, or they would
    // show one drawing late.
    UpdateTipButtons();
    return CMainWindow<IDD_CDlgPhantlingPower, 130>::Show();
}
