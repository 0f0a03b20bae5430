/*
 * Fills and draws the window that splits the hero's combat power into its parts. Refresh writes
 * the texts section by section from the hero, and FillPhantlingStars also leaves the row ids in
 * m_idStar, which ShowGraveMarks reads back while drawing. The button handlers pass a kind to the
 * tip or detail window and mark the matching label. Show goes the other way: it reads which kinds
 * those windows have open, sets the button frames from that, lets the base class draw, and then
 * adds the grave marks and the digit pictures.
 */
#include "ui/main/DlgBattlePower.h"

#include "dataset/GameDataSet.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgBattlePowerDetail.h"
#include "ui/main/DlgBattlePowerOther.h"
#include "ui/main/DlgBattlePowerTip.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace {

// Entry i is bound to m_statics[i], so the table must have as many ids as that array has controls,
// 33. The binding loop runs over the array's size, and a shorter table would be read past its end;
// the assertion below holds the number.
constexpr unsigned kPowerStaticIds[] = {3465, 3468, 3435, 3437, 3436, 3438, 3469, 3481, 3486,
                                        3479, 3482, 3484, 3480, 3483, 3485, 3470, 3439, 3462,
                                        3441, 3463, 3443, 3464, 3453, 3475, 3460, 3476, 3461,
                                        3477, 3471, 3457, 3458, 3472, 3473};
static_assert(std::size(kPowerStaticIds) == 33);
// The tip and detail buttons, bound to m_framed in the same way: the level, nobility and star
// tips, two buttons for each of the six equipment rows, and the button of the other bonuses.
constexpr unsigned kPowerFramedIds[] = {3440, 3442, 3478, 3445, 3447, 3449, 3451, 3454,
                                        3456, 3444, 3446, 3448, 3450, 3452, 3455, 3459};
static_assert(std::size(kPowerFramedIds) == 16);

constexpr std::uint32_t POWER_TEXT_TITLE = 201370;
constexpr std::uint32_t POWER_TEXT_BASIC_HEADER = 201371;
constexpr std::uint32_t POWER_TEXT_LEVEL = 201372;
// A share: the sign text ("+" or nothing for 0), then the number.
constexpr std::uint32_t POWER_TEXT_SHARE = 201373;
constexpr std::uint32_t POWER_TEXT_BASIC_TOTAL = 201375;
constexpr std::uint32_t POWER_TEXT_EQUIP_HEADER = 201376;
constexpr std::uint32_t POWER_TEXT_EQUIP_QUALITY = 201377;
constexpr std::uint32_t POWER_TEXT_EQUIP_ADDITION = 201378;
constexpr std::uint32_t POWER_TEXT_EQUIP_SOCKETS = 201379;
constexpr std::uint32_t POWER_TEXT_EQUIP_TRIPLE = 201380;
constexpr std::uint32_t POWER_TEXT_EQUIP_GEMS = 201381;
constexpr std::uint32_t POWER_TEXT_EQUIP_TOP = 201382;
constexpr std::uint32_t POWER_TEXT_STAR_HEADER = 201660;
constexpr std::uint32_t POWER_TEXT_STAR_SUBHEADER = 201661;
constexpr std::uint32_t POWER_TEXT_STAR_ROW = 201662;
constexpr std::uint32_t POWER_TEXT_STAR_POINTS = 201663;
constexpr std::uint32_t POWER_TEXT_OTHER = 201664;
constexpr std::uint32_t POWER_TEXT_SUM = 201665;

// The tip buttons' frames.

const char* PowerSign(int n) {
    return n != 0 ? "+" : "";
}

// Gives null when there is no data set, no such section or no frame, so callers test the result
// and leave the picture out. The lookup is repeated on every call and no pointer is kept here.
CMyPicture* PowerPicture(const char* pszSection) {
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni = pData != nullptr ? pData->GetDataAni(kControlAni, pszSection, 1) : nullptr;
    return pAni != nullptr ? pAni->GetFrame(0) : nullptr;
}

// A window that was not set counts as closed, so callers may read its kind only after this
// returned true.
bool PowerShown(const CYvBaseWindow* p) {
    return p != nullptr && p->IsWindowVisible();
}

} // namespace

void CDlgBattlePower::DoDataExchange() {
    for (std::size_t i = 0; i < m_statics.size(); ++i)
        DDX_Control(kPowerStaticIds[i], m_statics[i]);
    // The 0 stands in the place of the title's id: the title is bound as a plain static, the first
    // entry of kPowerStaticIds.
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_OK, m_btnOk);
    for (std::size_t i = 0; i < m_framed.size(); ++i)
        DDX_Control(kPowerFramedIds[i], m_framed[i]);
}

void CDlgBattlePower::MessageMap() {
    MapCloseButton(IDC_OK);
    PushMsgMap(WM_COMMAND, IDC_LEVEL_TIP, [this] { OnTip(TIP_LEVEL, IDC_LEVEL); });
    PushMsgMap(WM_COMMAND, IDC_STAR_TIP, [this] { OnTip(TIP_STARS, IDC_STAR_SUBHEADER); });
    for (int r = 0; r < EQUIP_ROWS; ++r) {
        const auto i = static_cast<std::size_t>(r);
        // Row r asks for tip kind 3 + r, so the six rows use kinds 3 to 8, between the level's 1
        // and the stars' 17. The handlers run later, so r and i are captured by value.
        PushMsgMap(WM_COMMAND, kEquipTipIds[i],
                   [this, r, i] { OnTip(TIP_EQUIP_FIRST + r, kEquipLabelIds[i]); });
        // Detail kinds count from 1 because 0 means that no list is open: row 0 opens kind 1 and
        // row 5 opens kind 6.
        PushMsgMap(WM_COMMAND, kEquipDetailIds[i], [this, r] { OnDetail(r + 1); });
    }
    PushMsgMap(WM_COMMAND, IDC_OTHER_DETAIL, [this] { ToggleOther(); });
}

int CDlgBattlePower::OnInitDialog() {
    SetUpOnce();
    AddShown(m_statics, m_frame, m_btnOk, m_framed);
    // The nobility share belongs to the other bonuses (464); its row of
    // the basic section stays hidden.
    for (unsigned nId : {IDC_NOBILITY, IDC_NOBILITY_VALUE, IDC_NOBILITY_TIP})
        if (CYvCtrl* p = GetCtrl(nId))
            p->ShowWindow(0);
    return 1;
}

void CDlgBattlePower::OnShown() {
    g_objHero.GetNobility().Query(g_objHero.GetID(), true);
    Refresh();
}

void CDlgBattlePower::OnHidden() {
    ClearMarks();
    // The other bonuses stay open on their own.
    battlepower::HideShown({m_pDetail, m_pTip});
    // A hidden window reports no star Phantlings: GetStarPhantling gives 0 for each row until the
    // next Refresh fills the ids again.
    m_idStar = {};
}

void CDlgBattlePower::SetText(unsigned nId, const char* pszText) {
    if (CYvCtrl* p = GetCtrl(nId))
        p->SetWindowTextA(pszText);
}

// The base class refreshes even while the window is hidden; only the four sections wait for it to
// be visible. OnShown calls this again, so changes that came in while it was hidden are picked up
// then.
void CDlgBattlePower::Refresh() {
    CMainWindow<IDD_CDlgBattlePower, 130>::Refresh();
    if (!IsWindowVisible())
        return;
    FillBasic();
    FillPhantlingStars();
    FillEquipment();
    FillOther();
}

void CDlgBattlePower::FillBasic() {
    SetText(IDC_TITLE, CHero::DataSetText(POWER_TEXT_TITLE));
    SetText(IDC_BASIC_HEADER, CHero::DataSetText(POWER_TEXT_BASIC_HEADER));
    const int nLevelPower = g_objHero.GetLevelPower();
    SetText(IDC_LEVEL, uibase::Formatted<256>(POWER_TEXT_LEVEL, g_objHero.GetLevel()).c_str());
    // The formatted string is a temporary that lives until the end of the full statement, so its
    // c_str() is good for the SetText call but must not be stored.
    SetText(IDC_LEVEL_VALUE,
            uibase::Formatted<256>(POWER_TEXT_SHARE, PowerSign(nLevelPower), nLevelPower).c_str());
    SetText(IDC_BASIC_TOTAL, uibase::Formatted<256>(POWER_TEXT_BASIC_TOTAL, nLevelPower).c_str());
}

void CDlgBattlePower::FillPhantlingStars() {
    SetText(IDC_STAR_HEADER, CHero::DataSetText(POWER_TEXT_STAR_HEADER));
    SetText(IDC_STAR_SUBHEADER, CHero::DataSetText(POWER_TEXT_STAR_SUBHEADER));
    OBJID a = 0;
    OBJID b = 0;
    OBJID c = 0;
    const int n = g_objHero.GetTopPets(&a, &b, &c);
    auto present = [](OBJID id) { return id != 0 && g_objHero.GetPhantling(id) != nullptr; };
    // The rows close their gaps: Phantlings the hero no longer has give way
    // to the ones after them. n keeps counting the ids as they came.
    if (!present(a) && present(b)) {
        a = b;
        b = c;
        c = 0;
    }
    if (!present(a) && present(c)) {
        a = c;
        b = 0;
        c = 0;
    }
    if (!present(b) && present(c)) {
        b = c;
        c = 0;
    }
    // No id could be moved into the first row, so none of the three is present and all rows go
    // blank.
    if (!present(a))
        a = b = c = 0;
    // Stored before the rows are written: the loop below reads it, and so do ShowGraveMarks and
    // GetStarPhantling later.
    m_idStar = {a, b, c};
    for (int k = 0; k < STAR_ROWS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const OBJID id = m_idStar[i];
        // A row needs both an id and a place within n. Blank texts are written rather than
        // skipped, since the controls still hold the text of the previous refresh.
        if (id == 0 || k + 1 > n) {
            SetText(kStarLabelIds[i], "");
            SetText(kStarValueIds[i], "");
            continue;
        }
        std::string name;
        float fStars = 0;
        int nPoints = 0;
        if (const CPhantling* p = g_objHero.GetPhantling(id)) {
            name = p->GetShownName();
            // The score is in hundredths of a star: 1250 gives 12.5 stars. The points drop the
            // fraction, so that is 12, or 10 while the Phantling is in the battle grave. The label
            // keeps showing 12.5 in both cases.
            fStars = static_cast<float>(static_cast<double>(p->GetScore()) * 0.01);
            nPoints = static_cast<int>(fStars) - (p->IsInBattleGrave() ? 2 : 0);
            // A Phantling in the grave with fewer than 2 whole stars would go below zero: a score
            // of 150 gives 1 - 2 = -1, shown as 0.
            if (nPoints < 0)
                nPoints = 0;
        }
        SetText(
            kStarLabelIds[i],
            uibase::Formatted<256>(POWER_TEXT_STAR_ROW, name, static_cast<double>(fStars)).c_str());
        SetText(kStarValueIds[i], uibase::Formatted<256>(POWER_TEXT_STAR_POINTS, nPoints).c_str());
    }
}

void CDlgBattlePower::FillEquipment() {
    SetText(IDC_EQUIP_HEADER, CHero::DataSetText(POWER_TEXT_EQUIP_HEADER));
    int nGems = 0;
    // Two results come from one call: the return value is the share, shown in the row's value, and
    // nGems is the count printed in its label.
    const int nGemScore = g_objHero.CountEquipGemPower(&nGems);
    const int nAddition = g_objHero.GetEquipAdditionPower();
    const int nSockets = g_objHero.GetEquipSocketPower();
    const int nTriple = g_objHero.GetEquipGemGradePower();
    const int nTop = g_objHero.GetEquipUpToDatePower();
    // Labels and values are both indexed by equipment row, in the order of kEquipLabelIds and of
    // the detail kinds. A row moved in one must be moved in the other and in the id tables too.
    const std::string labels[EQUIP_ROWS] = {
        uibase::Formatted<256>(POWER_TEXT_EQUIP_QUALITY),
        uibase::Formatted<256>(POWER_TEXT_EQUIP_ADDITION, PowerSign(nAddition), nAddition),
        uibase::Formatted<256>(POWER_TEXT_EQUIP_SOCKETS, nSockets),
        uibase::Formatted<256>(POWER_TEXT_EQUIP_TRIPLE, nTriple),
        uibase::Formatted<256>(POWER_TEXT_EQUIP_GEMS, nGems),
        uibase::Formatted<256>(POWER_TEXT_EQUIP_TOP, nTop),
    };
    const int values[EQUIP_ROWS] = {
        g_objHero.GetEquipQualityPower(), nAddition, nSockets, nTriple, nGemScore, nTop};
    for (std::size_t i = 0; i < static_cast<std::size_t>(EQUIP_ROWS); ++i) {
        SetText(kEquipLabelIds[i], labels[i].c_str());
        SetText(kEquipValueIds[i],
                uibase::Formatted<256>(POWER_TEXT_SHARE, PowerSign(values[i]), values[i]).c_str());
    }
}

void CDlgBattlePower::FillOther() {
    const int nOther = g_objHero.GetOtherPower();
    SetText(IDC_OTHER, CHero::DataSetText(POWER_TEXT_OTHER));
    SetText(IDC_OTHER_VALUE,
            uibase::Formatted<256>(POWER_TEXT_SHARE, PowerSign(nOther), nOther).c_str());
    // Plain 32-bit sums, as the combat power adds its parts.
    const auto sum = static_cast<int>(static_cast<std::uint32_t>(g_objHero.GetPhantlingPower()) +
                                      static_cast<std::uint32_t>(g_objHero.GetEquipPower()) +
                                      static_cast<std::uint32_t>(nOther));
    // The sum covers the Phantling, equipment and other shares; the level share is not added here
    // and stands in the basic total instead. Shares of 30, 120 and 10 give 160.
    SetText(IDC_SUM, uibase::Formatted<256>(POWER_TEXT_SUM, sum).c_str());
    if (CYvCtrl* p = GetCtrl(IDC_OTHER_HEADER))
        p->ShowWindow(0);
}

void CDlgBattlePower::OnTip(int nKind, unsigned nLabelId) {
    if (m_pTip != nullptr)
        m_pTip->Open(nKind);
    // Marking comes after Open and removes the earlier mark first, so one label at most stays
    // marked. The mark lasts only while the tip or detail window is visible, as UpdateButtonFrames
    // clears it otherwise.
    MarkLabel(nLabelId);
}

void CDlgBattlePower::OnDetail(int nRow) {
    if (m_pDetail != nullptr)
        m_pDetail->Open(nRow);
    // nRow is the detail kind, 1 to 6, while the label table counts from 0.
    MarkLabel(kEquipLabelIds[static_cast<std::size_t>(nRow - 1)]);
}

void CDlgBattlePower::ToggleOther() {
    if (m_pOther != nullptr)
        m_pOther->ShowDialog(m_pOther->IsWindowVisible() ? 0 : 5);
}

// The plain numbers are the six equipment labels of kEquipLabelIds. A label that can be marked has
// to be in this list, or its effect would stay on when another is marked.
void CDlgBattlePower::ClearMarks() {
    for (unsigned nId :
         {static_cast<unsigned>(IDC_LEVEL), 3439u, 3441u, 3443u, 3453u, 3460u, 3461u,
          static_cast<unsigned>(IDC_OTHER), static_cast<unsigned>(IDC_STAR_SUBHEADER)})
        if (CYvCtrl* p = GetCtrl(nId))
            p->DeleteFgEffect(MARK_EFFECT);
}

void CDlgBattlePower::MarkLabel(unsigned nLabelId) {
    ClearMarks();
    if (CYvCtrl* p = GetCtrl(nLabelId))
        p->AddFgEffect(MARK_EFFECT);
}

// Runs on each draw, so the buttons follow the companion windows however those were opened or
// closed, and no handler has to reset a frame. The pointer is read once and shared by all buttons
// of the pass.
void CDlgBattlePower::UpdateButtonFrames() {
    const battlepower::SPointer pointer = battlepower::ReadPointer();
    auto frame = [&](unsigned nId, bool bOpen) {
        if (CYvCtrl* p = GetCtrl(nId))
            battlepower::SetButtonFrame(*p, bOpen, pointer);
    };
    const bool bTip = PowerShown(m_pTip);
    // Kind 0 stands for a closed window and matches no button below.
    const int nTip = bTip ? m_pTip->GetKind() : 0;
    const bool bDetail = PowerShown(m_pDetail);
    const int nDetail = bDetail ? m_pDetail->GetKind() : 0;
    frame(IDC_LEVEL_TIP, nTip != 0 && nTip == TIP_LEVEL);
    for (int r = 0; r < EQUIP_ROWS; ++r)
        frame(kEquipTipIds[static_cast<std::size_t>(r)], nTip != 0 && nTip == TIP_EQUIP_FIRST + r);
    frame(IDC_STAR_TIP, nTip != 0 && nTip == TIP_STARS);
    for (int r = 0; r < EQUIP_ROWS; ++r)
        frame(kEquipDetailIds[static_cast<std::size_t>(r)], nDetail != 0 && nDetail == r + 1);
    // Neither explaining window is open any more, so the label they belonged to loses its mark
    // here.
    if (!bDetail && !bTip)
        ClearMarks();
    frame(IDC_OTHER_DETAIL, PowerShown(m_pOther));
}

// Draws straight to the screen beside the value of each star row whose Phantling is in the battle
// grave. The state is asked from the hero at each draw, so a mark can change before the next
// Refresh updates the row's points.
void CDlgBattlePower::ShowGraveMarks() {
    CMyPicture* pMark = PowerPicture(GRAVE_PICTURE);
    if (pMark == nullptr)
        return;
    for (std::size_t i = 0; i < m_idStar.size(); ++i) {
        const CPhantling* p = m_idStar[i] != 0 ? g_objHero.GetPhantling(m_idStar[i]) : nullptr;
        if (p == nullptr || !p->IsInBattleGrave())
            continue;
        if (const CYvCtrl* pValue = GetCtrl(kStarValueIds[i])) {
            RECT rc{};
            pValue->GetWindowRect(rc);
            pMark->Show(rc.left + GRAVE_MARK_DX, rc.top);
        }
    }
}

void CDlgBattlePower::ShowFinalDigits() {
    char szPower[16] = "";
    // An unsigned 32-bit number has at most 10 digits, so 16 bytes hold it with its end mark.
    std::snprintf(szPower, sizeof szPower, "%u",
                  static_cast<unsigned>(g_objHero.CalcBattlePower()));
    const CYvCtrl* pFinal = GetCtrl(IDC_FINAL);
    if (pFinal == nullptr)
        return;
    RECT rc{};
    pFinal->GetWindowRect(rc);
    // For 345 the pictures of 3, 4 and 5 stand 0, 16 and 32 pixels from the control's left edge. A
    // missing picture leaves its place empty and the following digits keep theirs. The loop ends
    // at the string's terminating zero.
    for (int i = 0; szPower[i] >= '0' && szPower[i] <= '9'; ++i) {
        char szName[32] = "";
        std::snprintf(szName, sizeof szName, DIGIT_PICTURE, szPower[i] - '0');
        if (CMyPicture* p = PowerPicture(szName))
            p->Show(rc.left + DIGIT_STEP * i, rc.top - 2);
    }
}

int CDlgBattlePower::Show() {
    if (!IsWindowVisible())
        return 0;
    // The frames are set before the base class draws so that this pass already shows them; the
    // marks and digits come after it, or the window would be painted over them.
    UpdateButtonFrames();
    const int r = CMainWindow<IDD_CDlgBattlePower, 130>::Show();
    ShowGraveMarks();
    ShowFinalDigits();
    return r;
}
