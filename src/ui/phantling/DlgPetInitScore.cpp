/*
 * Fills a window with the parts of one Phantling's score and paints the total as digit pictures.
 * The Phantling is held by id: OnShown takes the host's selection if there is one, and
 * FindPhantling turns the id into a pointer whenever text or total is needed. Refresh writes the
 * text lines when the window opens or is told to update. The total is not text, so Show paints it
 * again on each visible draw over the rectangle of m_staFinal.
 */
#include "ui/phantling/DlgPetInitScore.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

constexpr std::uint32_t TEXT_SCORE_NAME = 160270;
constexpr std::uint32_t TEXT_SCORE_ATTR_SUM = 160271;
constexpr std::uint32_t TEXT_SCORE_BASE = 160273;
constexpr std::uint32_t TEXT_SCORE_EXPERIENCE = 160293;
constexpr std::uint32_t TEXT_SCORE_TEMPER = 160294;
constexpr std::uint32_t TEXT_SCORE_HOUSE = 160295;
constexpr std::uint32_t TEXT_SCORE_BLOODLINE = 160296;
constexpr std::uint32_t TEXT_SCORE_IMMORTAL = 160297;
constexpr std::uint32_t TEXT_SCORE_DAO = 160658;
// Attributes 1-8: life, mana, physical attack and defence, magic attack and
// defence, agility, luck.
constexpr std::uint32_t kScoreAttrTexts[] = {160274, 160278, 160275, 160279,
                                             160277, 160285, 160276, 160282};
constexpr const char* kScoreAni = "ani/Control.Ani";

// One score in hundredths, shown as a real number.
void ScoreLine(CMyYvStatic& line, std::uint32_t idText, std::uint32_t nHundredths) {
    char sz[256];
    // Scores are whole numbers of hundredths: 1234 is passed to the text as 12.34, so the text
    // needs a placeholder for a double.
    SafeFormat(sz, CHero::DataSetText(idText), static_cast<double>(nHundredths) * 0.01);
    line.SetWindowTextA(sz);
}

// For texts whose placeholder takes an int; ScoreLine would hand them a double.
void IntegerLine(CMyYvStatic& line, std::uint32_t idText, int n) {
    uibase::SetFormatted(line, idText, n);
}

} // namespace

void CDlgPetInitScore::DoDataExchange() {
    DDX_Control(IDC_NAME, m_staName);
    DDX_Control(IDC_ATTR_SUM, m_staAttrSum);
    // Slot i holds attribute i + 1, so kAttrIds must keep the same order as kScoreAttrTexts.
    for (std::size_t i = 0; i < kAttrIds.size(); ++i)
        DDX_Control(kAttrIds[i], m_staAttr[i]);
    DDX_Control(IDC_BASE, m_staBase);
    DDX_Control(IDC_EXPERIENCE, m_staExperience);
    DDX_Control(IDC_TEMPER, m_staTemper);
    DDX_Control(IDC_HOUSE, m_staHouse);
    DDX_Control(IDC_BLOODLINE, m_staBloodline);
    DDX_Control(IDC_IMMORTAL, m_staImmortal);
    DDX_Control(IDC_DAO, m_staDao);
    DDX_Control(IDC_FINAL, m_staFinal);
    DDX_Control(IDC_OK, m_btnOk);
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
}

void CDlgPetInitScore::MessageMap() {
    MapCloseButton(IDC_OK);
}

int CDlgPetInitScore::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staName, m_staAttrSum, m_staBase, m_staExperience, m_staTemper, m_staHouse,
             m_staBloodline, m_staImmortal, m_staDao, m_staFinal, m_btnOk, m_frame, m_staAttr);
    return 1;
}

// A selection in the host replaces an id given through SetPhantling; without a host or a
// selection, that id stays.
void CDlgPetInitScore::OnShown() {
    // Opened from the Phantling windows: the host's Phantling.
    if (m_pHost != nullptr && m_pHost->GetSelectedPhantling() != 0)
        m_idPhantling = m_pHost->GetSelectedPhantling();
    RefreshIfShown();
}

// In the host's observe mode the id is looked up among the observed Phantlings, otherwise among
// the hero's own. The mode is asked at each call, and callers must be ready for null.
const CPhantling* CDlgPetInitScore::FindPhantling() const {
    if (m_idPhantling == 0)
        return nullptr;
    if (m_pHost != nullptr && m_pHost->IsObserveMode())
        return g_objHero.GetObservedPhantling(m_idPhantling);
    return g_objHero.GetPhantling(m_idPhantling);
}

// A hidden window skips the work, since OnShown comes through here when it opens.
void CDlgPetInitScore::RefreshIfShown() {
    if (IsWindowVisible())
        Refresh();
}

// m_staFinal is left out because it never gets a text here; Show paints no total when the
// Phantling is not found.
void CDlgPetInitScore::Clear() {
    for (CMyYvStatic* p : {&m_staName, &m_staAttrSum, &m_staBase, &m_staExperience, &m_staTemper,
                           &m_staHouse, &m_staBloodline, &m_staImmortal, &m_staDao})
        p->SetWindowTextA("");
    for (CMyYvStatic& line : m_staAttr)
        line.SetWindowTextA("");
}

void CDlgPetInitScore::Refresh() {
    CMyYvDialog::Refresh();
    const CPhantling* p = FindPhantling();
    if (p == nullptr) {
        Clear();
        return;
    }
    uibase::SetFormatted(m_staName, TEXT_SCORE_NAME, p->GetShownName());
    ScoreLine(m_staAttrSum, TEXT_SCORE_ATTR_SUM, p->GetAttrScoreSum());
    // Attributes are numbered from 1: slot 0 takes text 0 and the score of attribute 1, slot 7
    // that of attribute 8.
    for (std::size_t i = 0; i < m_staAttr.size(); ++i)
        ScoreLine(m_staAttr[i], kScoreAttrTexts[i], p->GetAttrScore(static_cast<int>(i) + 1));
    ScoreLine(m_staBase, TEXT_SCORE_BASE, p->GetBaseScore());
    ScoreLine(m_staExperience, TEXT_SCORE_EXPERIENCE, p->m_nScoreBonusA);
    ScoreLine(m_staBloodline, TEXT_SCORE_BLOODLINE, p->m_nScoreBonusB);
    // The m_nBaseScore field feeds this line, while the base line above takes its number from
    // GetBaseScore().
    ScoreLine(m_staDao, TEXT_SCORE_DAO, p->m_nBaseScore);
    IntegerLine(m_staTemper, TEXT_SCORE_TEMPER, 0);
    IntegerLine(m_staHouse, TEXT_SCORE_HOUSE, 0);
    IntegerLine(m_staImmortal, TEXT_SCORE_IMMORTAL, 0);
}

int CDlgPetInitScore::Show() {
    if (!IsWindowVisible())
        return 0;
    // The base draws first, so the digits painted below lie over the window.
    const int r = CMainWindow<IDD_CDlgPetInitScore, 130>::Show();
    if (const CPhantling* p = FindPhantling()) {
        RECT rc{};
        // m_staFinal only lends its top-left corner as the starting point of the pictures.
        m_staFinal.GetWindowRect(rc);
        DrawStarScore(rc.left, rc.top, static_cast<double>(p->GetScore()) * 0.01);
    }
    return r;
}

void CDlgPetInitScore::DrawStarScore(int x, int y, double dValue) {
    IGameDataSet* pData = GameDataSetQuery();
    if (pData == nullptr)
        return;
    // Captures x by reference, so each picture moves the start of the next one by its own width. A
    // missing section or frame is skipped and leaves no gap.
    const auto Draw = [&](const char* pszSection, bool bAdvance) {
        CAni* pAni = pData->GetDataAni(kScoreAni, pszSection, 1);
        CMyPicture* pPicture = pAni != nullptr ? pAni->GetFrame(0) : nullptr;
        if (pPicture == nullptr)
            return;
        pPicture->Show(x, y);
        if (bAdvance)
            x += pPicture->GetWidth();
    };
    char szValue[64];
    // Two decimals are kept: 12.34 becomes the pictures 1, 2, dot, 3, 4 and then the star.
    std::snprintf(szValue, sizeof szValue, "%.2f", dValue);
    for (const char* pc = szValue; *pc != '\0'; ++pc) {
        char szSection[64];
        // A digit picks its own section, such as Phl_StarLev_Num3L for '3'; any other character is
        // drawn as the dot.
        if (*pc >= '0' && *pc <= '9')
            std::snprintf(szSection, sizeof szSection, "Phl_StarLev_Num%cL", *pc);
        else
            std::snprintf(szSection, sizeof szSection, "Phl_StarLev_DotL");
        Draw(szSection, true);
    }
    Draw("Phl_StarLev_StarM", false);
}
