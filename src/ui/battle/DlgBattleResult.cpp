/*
 * Shows what a battle brought: experience, levels gained, money, and the items and Phantlings won.
 * OnInitDialog sorts the controls into sections and keeps where each was laid out. When the dialog
 * is shown, Refresh reads the hero's battle result, compares the hero and the Phantlings with the
 * values CBattleUI kept from before the battle, writes the lines of spoils and lets Stack close
 * the gaps of hidden sections. Show then draws from those members, filling the bars by the time
 * since OnShown and putting digits and stars over the finished dialog.
 */
#include "ui/battle/DlgBattleResult.h"

#include "dataset/GameDataSet.h"
#include "feature/CaptureCage.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgStatusHead.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace battleresult {
namespace {

constexpr const char* kResultAni = "ani/Control.Ani";
// A digit without its picture is written, in a cell this wide.
constexpr int kDigitWidth = 16;
constexpr DWORD kDigitColour = 0xFFFFE080;
constexpr std::uint32_t kBarFillMs = 1000;
// The bars' fill in steps of their range.
constexpr int kBarRange = 10000;
constexpr std::uint32_t TEXT_BAR_TIP = 160323;
constexpr std::uint32_t TEXT_WON_ENTRY = 160321;
constexpr std::uint32_t TEXT_WON_SEPARATOR = 160322;
// The kind a won Phantling was caught as, by its digit.
constexpr std::pair<std::uint32_t, std::uint32_t> kKindTexts[] = {
    {1, 160330}, {2, 160331}, {4, 160332}, {8, 160333}};
constexpr int kLineSlack = 20;
constexpr int kLineWidth = 261;
constexpr std::uint32_t kTopLevel = 255;
// The picture types of the portraits: a player's face, a Phantling's face.
constexpr int kHeroFacePicture = 2;
constexpr int kPetFacePicture = 14;
// Profession groups whose tens digit is this gather souls.
constexpr int kSoulProfessionGroup = 3;

// The section captions and the section each stands in.
struct SCaption {
    unsigned nId;
    CDlgBattleResult::ESection eSection;
};
constexpr SCaption kCaptions[] = {
    {3693, CDlgBattleResult::SECTION_HERO},   {3694, CDlgBattleResult::SECTION_HERO},
    {3695, CDlgBattleResult::SECTION_PET},    {3696, CDlgBattleResult::SECTION_PET},
    {3697, CDlgBattleResult::SECTION_RAISED}, {3698, CDlgBattleResult::SECTION_SOULS},
    {3699, CDlgBattleResult::SECTION_MONEY},  {3885, CDlgBattleResult::SECTION_ITEMS},
    {3886, CDlgBattleResult::SECTION_HERO},   {3887, CDlgBattleResult::SECTION_PET},
    {3888, CDlgBattleResult::SECTION_RAISED}, {3889, CDlgBattleResult::SECTION_MONEY},
    {3890, CDlgBattleResult::SECTION_ITEMS},
};

// Without the role data or a record of the type the name is empty; WriteLines still writes an
// entry with its count.
std::string ItemTypeName(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType =
        pEx ? pEx->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, idType, "type", "CDlgBattleResult")
            : nullptr;
    return pType != nullptr ? pType->Text(ItemTypeLayout::NAME, ItemTypeLayout::NAME_SIZE) : "";
}

std::string Entry(const std::string& strName, int nCount) {
    char sz[256] = "";
    SafeFormat(sz, uibase::Str(TEXT_WON_ENTRY), strName.c_str(), nCount);
    return sz;
}

std::string Digits(std::uint64_t u64) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%" PRIu64, u64);
    return sz;
}

// Puts gain i together from two 32-bit halves, the low one first. Gain 1 takes dwValue[2] and
// dwValue[3]: 5 and 1 give 5 + 4294967296 = 4294967301. The cast has to come before the shift,
// since a 32-bit value cannot be shifted by 32.
std::uint64_t Gain(const CHero::SBattleResult& r, int i) {
    return static_cast<std::uint64_t>(r.dwValue[2 * i]) |
           static_cast<std::uint64_t>(r.dwValue[2 * i + 1]) << 32;
}

// The hero's soul count. No record the client reads carries it, so a battle
// gains none until one does.
std::uint32_t HeroSoulCount() {
    return 0;
}

CMyPicture* ResultPicture(const char* pszName) {
    CAni* pAni = GameDataSetQuery()->GetDataAni(kResultAni, pszName, 1);
    return pAni != nullptr ? pAni->GetFrame(0) : nullptr;
}

RECT Relative(const RECT& rc, const RECT& rcWindow) {
    return RECT{rc.left - rcWindow.left, rc.top - rcWindow.top, rc.right - rcWindow.left,
                rc.bottom - rcWindow.top};
}

bool IsEmpty(const RECT& rc) {
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

} // namespace
} // namespace battleresult

using namespace battleresult;

// Names one picture per digit, the last four from the Num1 set and those before them from Num3.
// For 12345 nLarge is 5 - 4 = 1, so the 1 comes from Num3 and 2345 from Num1; a gain of up to four
// digits uses Num1 alone.
std::vector<std::string> CDlgBattleResult::ExpDigitPictures(std::uint64_t u64Gain) {
    const std::string digits = Digits(u64Gain);
    std::vector<std::string> out;
    const std::size_t nLarge = digits.size() > 4 ? digits.size() - 4 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        out.push_back(std::string(i < nLarge ? "BattleBalance_Num3-" : "BattleBalance_Num1-") +
                      digits[i]);
    return out;
}

std::vector<std::string> CDlgBattleResult::PlainDigitPictures(std::uint64_t u64Value) {
    std::vector<std::string> out;
    for (char c : Digits(u64Value))
        out.push_back(std::string("BattleBalance_Num2-") + c);
    return out;
}

// Packs the entries into lines in their given order, adding to the open line while the text fits
// and starting a new one otherwise. At most kItemLines lines come back, and entries beyond them
// are dropped. No entries give no lines.
std::vector<std::string> CDlgBattleResult::JoinLines(const std::vector<std::string>& entries,
                                                     const std::string& strSeparator,
                                                     int nFontWidth) {
    std::vector<std::string> lines;
    std::string line;
    // Tells an open line from none at all; an empty text could not, as an entry may itself be
    // empty.
    bool bOpen = false;
    for (const std::string& entry : entries) {
        if (bOpen) {
            const std::string joined = line + strSeparator + entry;
            // Characters as the text's bytes, as the font measures them.
            const long long nChars = static_cast<long long>(joined.size());
            // The first 20 characters are free. At a font width of 6, 63 characters fit, as 43 x 6
            // = 258 is below 261, and 64 do not. The count is signed because a short line gives a
            // negative product, which must pass as fitting.
            if ((nChars - kLineSlack) * nFontWidth < kLineWidth) {
                line = joined;
                continue;
            }
            lines.push_back(line);
            if (static_cast<int>(lines.size()) >= kItemLines)
                return lines;
        }
        line = entry;
        bOpen = true;
    }
    if (bOpen)
        lines.push_back(line);
    return lines;
}

void CDlgBattleResult::DoDataExchange() {
    DDX_Control(BATTLERESULT_IDC_HERO_FACE, m_imgHero);
    DDX_Control(BATTLERESULT_IDC_HERO_UP, m_imgHeroUp);
    DDX_Control(BATTLERESULT_IDC_HERO_BAR, m_barHero);
    DDX_Control(BATTLERESULT_IDC_HERO_EXP, m_staHeroExp);
    DDX_Control(BATTLERESULT_IDC_PET_FACE, m_imgPet);
    DDX_Control(BATTLERESULT_IDC_PET_UP, m_imgPetUp);
    DDX_Control(BATTLERESULT_IDC_PET_BAR, m_barPet);
    DDX_Control(BATTLERESULT_IDC_PET_EXP, m_staPetExp);
    DDX_Control(BATTLERESULT_IDC_RAISED_FACE, m_imgRaised);
    DDX_Control(BATTLERESULT_IDC_RAISED_UP, m_imgRaisedUp);
    DDX_Control(BATTLERESULT_IDC_RAISED_COUNT, m_staRaised);
    DDX_Control(BATTLERESULT_IDC_SOUL_CAPTION, m_staSoulCaption);
    DDX_Control(BATTLERESULT_IDC_SOUL_PICTURE, m_imgSoul);
    DDX_Control(BATTLERESULT_IDC_SOUL_COUNT, m_staSouls);
    DDX_Control(BATTLERESULT_IDC_MONEY_CAPTION, m_staMoneyCaption);
    DDX_Control(BATTLERESULT_IDC_MONEY, m_staMoney);
    DDX_Control(BATTLERESULT_IDC_ITEM_CAPTION, m_staItemCaption);
    for (int i = 0; i < kItemLines; ++i)
        DDX_Control(BATTLERESULT_IDC_ITEM_LINE1 + static_cast<unsigned>(i),
                    m_staLines[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        DDX_Control(kCaptions[i].nId, m_staCaptions[i]);
}

int CDlgBattleResult::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    RECT rcWindow{};
    GetWindowRect(rcWindow);
    // Adds a control to the dialog and files it under its section with its place relative to the
    // window. Stack works from these kept rectangles at each refresh, so repeated moves do not add
    // up. The entry points at a member of this dialog.
    const auto Place = [&](ESection e, CYvCtrl& ctrl) {
        AddCtrl(&ctrl, true);
        RECT rc{};
        ctrl.GetWindowRect(rc);
        m_sections[static_cast<std::size_t>(e)].push_back(SPlaced{&ctrl, Relative(rc, rcWindow)});
    };
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_imgHero), static_cast<CYvCtrl*>(&m_imgHeroUp),
                       static_cast<CYvCtrl*>(&m_barHero), static_cast<CYvCtrl*>(&m_staHeroExp)})
        Place(SECTION_HERO, *p);
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_imgPet), static_cast<CYvCtrl*>(&m_imgPetUp),
                       static_cast<CYvCtrl*>(&m_barPet), static_cast<CYvCtrl*>(&m_staPetExp)})
        Place(SECTION_PET, *p);
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_imgRaised), static_cast<CYvCtrl*>(&m_imgRaisedUp),
                       static_cast<CYvCtrl*>(&m_staRaised)})
        Place(SECTION_RAISED, *p);
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_staSoulCaption), static_cast<CYvCtrl*>(&m_imgSoul),
                       static_cast<CYvCtrl*>(&m_staSouls)})
        Place(SECTION_SOULS, *p);
    Place(SECTION_MONEY, m_staMoneyCaption);
    Place(SECTION_MONEY, m_staMoney);
    Place(SECTION_ITEMS, m_staItemCaption);
    for (CMyYvStatic& line : m_staLines)
        Place(SECTION_ITEMS, line);
    for (std::size_t i = 0; i < std::size(kCaptions); ++i)
        Place(kCaptions[i].eSection, m_staCaptions[i]);
    m_imgHero.InitPicture(nullptr, kHeroFacePicture, 0, 0);
    m_imgPet.InitPicture(nullptr, kPetFacePicture, 0, 0);
    for (CMyYvImage* p : {&m_imgHeroUp, &m_imgPetUp, &m_imgRaisedUp})
        p->InitPicture("Balance_upgrade", 0, 0, 0);
    m_imgRaised.InitPicture("Panel_star", 0, 0, 0);
    m_imgSoul.InitPicture("Panel_star", 0, 0, 0);
    for (CMyYvProgress* p : {&m_barHero, &m_barPet})
        p->SetRange(kBarRange);
    SetIgnoreRClose(true);
    return 1;
}

void CDlgBattleResult::OnShown() {
    Refresh();
    // The fill is timed from here, after the refresh has set the bars' targets; Show measures the
    // elapsed time against it.
    m_dwShownAt = timeGetTime();
    // The result stands over the deployed list the battle's end shows
    // beside it: its sections and its bars' tips must not be covered.
    BringWindowToTop();
}

void CDlgBattleResult::Refresh() {
    CMyYvDialog::Refresh();
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    m_u64HeroGain = Gain(result, 0);
    m_u64MoneyGain = Gain(result, 1);
    m_u64PhantlingGain = Gain(result, 2);
    // The bars' tip is read when shown: the texts may come after the window.
    for (CMyYvProgress* p : {&m_barHero, &m_barPet})
        p->SetTipShow(uibase::Str(TEXT_BAR_TIP));
    // The order matters: the Fill steps set m_bDeployed, the level-up flags and the maps of
    // spoils, WriteLines reads those maps, and Stack needs m_bShown complete.
    FillHero();
    FillPhantling();
    FillRaised();
    FillSouls();
    FillWon();
    WriteLines();
    m_bShown.fill(true);
    m_bShown[SECTION_PET] = m_bDeployed;
    // The tens digit of the profession decides: 132 % 100 = 32 and 32 / 10 = 3 shows the souls,
    // 142 gives 4 and hides them.
    m_bShown[SECTION_SOULS] =
        static_cast<int>(g_objHero.GetProfession()) % 100 / 10 == kSoulProfessionGroup;
    Stack();
}

// Measures the bar against the next level's experience as it stood before the battle. After a
// level gained the target equals that maximum, so the bar fills to its end. Otherwise the target
// is the present experience, a negative one taken as 0: 250 against 1000 fills a quarter. From
// kTopLevel on the bar stays empty unless the level was gained in this battle.
void CDlgBattleResult::FillHero() {
    const SBattleBefore& before = CBattleUI::Instance().GetHeroBefore();
    const std::uint32_t dwFace =
        CDlgStatusHead::HeroFace(static_cast<std::uint32_t>(g_objHero.GetLookValue()),
                                 static_cast<std::uint32_t>(g_objHero.GetSex()),
                                 static_cast<std::uint32_t>(g_objHero.GetFace()));
    m_imgHero.SetPicture(std::to_string(dwFace).c_str(), 0, false, kHeroFacePicture);
    const std::uint32_t dwLevel = g_objHero.GetLevel();
    m_bHeroLevelUp = before.dwLevel < dwLevel;
    m_heroBar.u64Max = before.u64NextLevelExp;
    if (m_bHeroLevelUp)
        m_heroBar.u64Target = before.u64NextLevelExp;
    else
        m_heroBar.u64Target =
            dwLevel >= kTopLevel
                ? 0
                : static_cast<std::uint64_t>(std::max<std::int64_t>(0, g_objHero.GetExp()));
    m_imgHeroUp.ShowWindow(m_bHeroLevelUp ? 5 : 0);
}

// An id of 0, or one GetPhantling does not find, leaves m_bDeployed false, and Refresh then hides
// the whole section.
void CDlgBattleResult::FillPhantling() {
    const SBattleBefore& before = CBattleUI::Instance().GetDeployedBefore();
    const CPhantling* p = before.id != 0 ? g_objHero.GetPhantling(before.id) : nullptr;
    m_bDeployed = p != nullptr;
    m_bPetDigits = before.id != 0;
    // Reset before the early return, so that an earlier battle's Phantling leaves no level mark
    // and no bar target behind.
    m_bPetLevelUp = false;
    m_petBar = SBar{};
    if (p == nullptr)
        return;
    m_imgPet.SetPicture(std::to_string(p->GetFace()).c_str(), 0, false, kPetFacePicture);
    m_bPetLevelUp = before.dwLevel < p->GetLevel();
    m_petBar.u64Max = before.u64NextLevelExp;
    m_petBar.u64Target = m_bPetLevelUp ? before.u64NextLevelExp
                                       : static_cast<std::uint64_t>(std::max<std::int64_t>(
                                             0, static_cast<std::int64_t>(p->GetExp())));
    m_imgPetUp.ShowWindow(m_bPetLevelUp ? 5 : 0);
}

// Counts the hero's Phantlings whose level is now above the one kept from before the battle. One
// without a kept value is not counted, as there is no level to compare with.
void CDlgBattleResult::FillRaised() {
    const CBattleUI& ui = CBattleUI::Instance();
    m_nUpgraded = 0;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        SBattleBefore before;
        if (p != nullptr && ui.GetPhantlingBefore(p->GetID(), &before) &&
            before.dwLevel < p->GetLevel())
            ++m_nUpgraded;
    }
    m_imgRaisedUp.ShowWindow(m_nUpgraded > 0 ? 5 : 0);
}

void CDlgBattleResult::FillSouls() {
    const std::uint32_t dwBefore = CBattleUI::Instance().GetHeroBefore().dwSouls;
    const std::uint32_t dwNow = HeroSoulCount();
    m_dwSoulGain = dwNow > dwBefore ? dwNow - dwBefore : 0;
}

// Turns the won ids into counts per type for WriteLines. The maps are cleared first, because each
// refresh counts the whole result again. Ids that can no longer be found add nothing.
void CDlgBattleResult::FillWon() {
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    m_mapItems.clear();
    m_mapPhantlings.clear();
    for (std::uint32_t id : result.vecItem) {
        const CItem* pItem = g_objHero.FindItem(id);
        if (pItem == nullptr)
            continue;
        // Equipment types that differ only in the last digit count as one: 1234 / 10 * 10 = 1230.
        // Other items keep their full type.
        const std::uint32_t idType =
            pItem->IsEquipment() ? pItem->GetType() / 10 * 10 : pItem->GetType();
        ++m_mapItems[idType];
    }
    const CCaptureCage& cage = g_objHero.GetCaptureCage();
    for (std::uint32_t id : result.vecId) {
        std::uint32_t idType = 0, dwKind = 0;
        std::uint32_t dwValue = 0, dwValue2 = 0;
        // The cage is asked first, since its entry also gives the kind; a Phantling found with the
        // hero keeps kind 0, and an id found in neither is skipped.
        if (cage.GetEntryValues(id, dwValue, dwValue2)) {
            idType = dwValue;
            dwKind = dwValue2 % 10;
        } else if (const CPhantling* p = g_objHero.GetPhantling(id)) {
            idType = p->GetType();
        } else {
            continue;
        }
        // Type and kind share one key, so one type caught as two kinds gives two entries. Type 500
        // with kind 2 becomes 5002, which WriteLines takes apart again as 5002 / 10 = 500 and 5002
        // % 10 = 2.
        ++m_mapPhantlings[idType * 10 + dwKind];
    }
}

// Items go in before Phantlings, so when the lines run out the Phantlings' entries are the first
// to be dropped.
void CDlgBattleResult::WriteLines() {
    std::vector<std::string> entries;
    for (const auto& [idType, nCount] : m_mapItems)
        entries.push_back(Entry(ItemTypeName(idType), nCount));
    for (const auto& [key, nCount] : m_mapPhantlings) {
        const char* pszName = GetPhantlingTypeName(key / 10);
        std::string strName = pszName != nullptr ? pszName : "";
        // A digit without a text, such as 0, leaves the bare type name. The table's digits differ,
        // so at most one text is added.
        for (const auto& [dwDigit, idText] : kKindTexts)
            if (key % 10 == dwDigit) {
                char sz[256] = "";
                SafeFormat(sz, "%s%s", strName.c_str(), uibase::Str(idText));
                strName = sz;
            }
        entries.push_back(Entry(strName, nCount));
    }
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    m_vecLines = JoinLines(entries, uibase::Str(TEXT_WON_SEPARATOR), font.cx);
    // Lines left over get an empty text, or they would keep the words of an earlier result.
    for (int i = 0; i < kItemLines; ++i)
        m_staLines[static_cast<std::size_t>(i)].SetWindowTextA(
            i < static_cast<int>(m_vecLines.size())
                ? m_vecLines[static_cast<std::size_t>(i)].c_str()
                : "");
}

// Moves the shown sections up under one another, in the order of their index. Each is shifted as a
// block from its laid-out place, so its controls keep their distances. If the section before ends
// at 60 and this one was laid out with its top at 200, dy is 60 - 200 = -140 for all its controls.
void CDlgBattleResult::Stack() {
    RECT rcWindow{};
    GetWindowRect(rcWindow);
    bool bFirst = true;
    POINT next{};
    for (std::size_t s = 0; s < SECTIONS; ++s) {
        // The section as laid out: the box round its controls.
        RECT rcLaid{0, 0, 0, 0};
        bool bAny = false;
        for (const SPlaced& placed : m_sections[s]) {
            // An empty rectangle must not stretch the section's box, for example to the corner 0,
            // 0.
            if (IsEmpty(placed.rcLaidOut))
                continue;
            if (!bAny)
                rcLaid = placed.rcLaidOut;
            rcLaid.left = std::min(rcLaid.left, placed.rcLaidOut.left);
            rcLaid.top = std::min(rcLaid.top, placed.rcLaidOut.top);
            rcLaid.right = std::max(rcLaid.right, placed.rcLaidOut.right);
            rcLaid.bottom = std::max(rcLaid.bottom, placed.rcLaidOut.bottom);
            bAny = true;
        }
        m_rcSections[s] = RECT{0, 0, 0, 0};
        // A hidden section keeps an empty rectangle and leaves next and bFirst alone, so the one
        // after it moves into its place.
        if (!m_bShown[s]) {
            for (const SPlaced& placed : m_sections[s])
                placed.pCtrl->ShowWindow(0);
            continue;
        }
        // The first shown section stays where it was laid out; each other
        // one hangs from the bottom-left corner of the one before.
        const int dx = bFirst ? 0 : next.x - rcLaid.left;
        const int dy = bFirst ? 0 : next.y - rcLaid.top;
        for (const SPlaced& placed : m_sections[s]) {
            const RECT& rc = placed.rcLaidOut;
            placed.pCtrl->MoveWindow(rcWindow.left + rc.left + dx, rcWindow.top + rc.top + dy,
                                     rc.right - rc.left, rc.bottom - rc.top);
        }
        m_rcSections[s] =
            RECT{rcLaid.left + dx, rcLaid.top + dy, rcLaid.right + dx, rcLaid.bottom + dy};
        next = POINT{m_rcSections[s].left, m_rcSections[s].bottom};
        bFirst = false;
    }
    // Shown sections show their controls; the level-up marks only where a
    // level was gained.
    for (std::size_t s = 0; s < SECTIONS; ++s)
        if (m_bShown[s])
            for (const SPlaced& placed : m_sections[s])
                placed.pCtrl->ShowWindow(5);
    // The loop above has switched on every control of the shown sections, marks included, so these
    // lines must come after it.
    m_imgHeroUp.ShowWindow(m_bHeroLevelUp ? 5 : 0);
    m_imgPetUp.ShowWindow(m_bShown[SECTION_PET] && m_bPetLevelUp ? 5 : 0);
    m_imgRaisedUp.ShowWindow(m_nUpgraded > 0 ? 5 : 0);
}

// The rectangle is relative to the dialog's corner, as the last Stack left it, and is empty for a
// hidden section.
RECT CDlgBattleResult::GetSectionRect(ESection e) const {
    return m_rcSections[static_cast<std::size_t>(e)];
}

// Grows evenly from 0 to the target over kBarFillMs and then stays there: with a target of 800,
// 250 ms give 200 and 1500 ms give 800.
std::uint64_t CDlgBattleResult::BarValue(std::uint64_t u64Target, std::uint32_t nMs) {
    const double dFill = std::min(1.0, static_cast<double>(nMs) / kBarFillMs);
    return static_cast<std::uint64_t>(dFill * static_cast<double>(u64Target));
}

// A maximum of 0 is replaced by 1 to avoid a division by zero. The share can then exceed 1, as it
// does when the target is above the maximum, so AnimateBar and DrawBarStar clamp it.
double CDlgBattleResult::Share(const SBar& bar, std::uint32_t nMs) {
    const double dMax = bar.u64Max == 0 ? 1.0 : static_cast<double>(bar.u64Max);
    return static_cast<double>(BarValue(bar.u64Target, nMs)) / dMax;
}

double CDlgBattleResult::GetHeroBarShare(std::uint32_t nMs) const {
    return Share(m_heroBar, nMs);
}

double CDlgBattleResult::GetPhantlingBarShare(std::uint32_t nMs) const {
    return Share(m_petBar, nMs);
}

// The clamp keeps the position within the range set in OnInitDialog: 200 of a maximum of 1000 is a
// share of 0.2 and position 2000.
void CDlgBattleResult::AnimateBar(CMyYvProgress& bar, const SBar& values, std::uint32_t nMs) {
    const double dShare = std::clamp(Share(values, nMs), 0.0, 1.0);
    bar.SetPos(static_cast<int>(std::lround(dShare * kBarRange)));
}

void CDlgBattleResult::DrawBarStar(const CMyYvProgress& bar, const SBar& values,
                                   std::uint32_t nMs) const {
    // The star goes once the value reaches its target; with a target of 0 it does not appear.
    if (BarValue(values.u64Target, nMs) >= values.u64Target)
        return;
    const double dShare = std::clamp(Share(values, nMs), 0.0, 1.0);
    // The star rides on the fill's end while the bar still fills.
    RECT rc{};
    bar.GetWindowRect(rc);
    // On a bar from 50 to 250 a share of 0.2 puts the star at 50 + 40 = 90.
    const int x = rc.left + static_cast<int>(dShare * (rc.right - rc.left));
    DrawMark("Expbar_star", x, rc.top);
}

void CDlgBattleResult::DrawMark(const char* pszName, int x, int y) const {
    if (CMyPicture* pPic = ResultPicture(pszName)) {
        pPic->Show(x, y);
        return;
    }
    yvgui::ShowPlaceholder(kResultAni, pszName, 0, RECT{x, y, x + 16, y + 16});
}

// Draws the named pictures from left to right, beginning at the control's top-left corner. Each
// moves x on by its own width, or by kDigitWidth when the picture is missing or has no width. No
// name may be empty, since its last character is read.
void CDlgBattleResult::DrawDigits(const std::vector<std::string>& pictures,
                                  const CYvCtrl& at) const {
    RECT rc{};
    at.GetWindowRect(rc);
    int x = rc.left;
    for (const std::string& name : pictures) {
        if (CMyPicture* pPic = ResultPicture(name.c_str())) {
            pPic->Show(x, rc.top);
            x += pPic->GetWidth() > 0 ? pPic->GetWidth() : kDigitWidth;
            continue;
        }
        // Without its picture a digit is written (the last character of the
        // picture's name); another mark shows as the tile of its name.
        const char ch = name.back();
        if (ch >= '0' && ch <= '9') {
            const char sz[2] = {ch, '\0'};
            CMyBitmap::ShowString(x + 4, rc.top + 2, kDigitColour, sz, nullptr, 14, 0,
                                  RENDER_TEXT_SIMPLE, 0xFF000000);
        } else {
            yvgui::ShowPlaceholder(kResultAni, name, 0,
                                   RECT{x, rc.top, x + kDigitWidth, rc.top + kDigitWidth});
        }
        x += kDigitWidth;
    }
}

int CDlgBattleResult::Show() {
    if (!IsWindowVisible())
        return CMyYvDialog::Show();
    // The unsigned difference stays right when the millisecond timer wraps past its 32-bit end.
    const std::uint32_t nMs = timeGetTime() - m_dwShownAt;
    // The bars take their fill before the dialog draws them.
    AnimateBar(m_barHero, m_heroBar, nMs);
    AnimateBar(m_barPet, m_petBar, nMs);
    // The dialog draws first, because the stars and digits below go over its controls.
    const int nShown = CMyYvDialog::Show();
    DrawBarStar(m_barHero, m_heroBar, nMs);
    if (m_bDeployed)
        DrawBarStar(m_barPet, m_petBar, nMs);
    // The star marks of the portraits, the money and the spoils.
    for (const CYvCtrl* p :
         {static_cast<const CYvCtrl*>(&m_imgHero), static_cast<const CYvCtrl*>(&m_imgPet),
          static_cast<const CYvCtrl*>(&m_staMoneyCaption),
          static_cast<const CYvCtrl*>(&m_staItemCaption)}) {
        // Stack hides the controls of sections that are not shown, and their star is left out with
        // them.
        if (!p->IsWindowVisible())
            continue;
        RECT rc{};
        p->GetWindowRect(rc);
        DrawMark("Panel_star", rc.left - 8, rc.top - 8);
    }
    DrawDigits(ExpDigitPictures(m_u64HeroGain), m_staHeroExp);
    if (m_bDeployed && m_bPetDigits)
        DrawDigits(ExpDigitPictures(m_u64PhantlingGain), m_staPetExp);
    // The count is drawn even when it is 0. The picture after it has a name that does not end in a
    // digit, so without its picture DrawDigits puts a tile there.
    std::vector<std::string> count = PlainDigitPictures(static_cast<std::uint64_t>(m_nUpgraded));
    count.emplace_back("BattleBalance_merely");
    DrawDigits(count, m_staRaised);
    if (m_bShown[SECTION_SOULS]) {
        std::vector<std::string> souls = PlainDigitPictures(m_dwSoulGain);
        souls.emplace_back("BattleBalance_merely");
        DrawDigits(souls, m_staSouls);
    }
    DrawDigits(PlainDigitPictures(m_u64MoneyGain), m_staMoney);
    return nShown;
}
