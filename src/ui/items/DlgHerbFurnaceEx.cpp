/*
 * Runs the hero's own furnace, whose limits come from a level record in the role data. Showing the
 * window sends a state request, and Refresh takes in points and level, from which the tip, the
 * look and the limits follow. PutHerb checks a herb against the current level's record before
 * adding it, and OnSynthesize asks for backpack room when higher grades are inside. OnUpgrade
 * either opens the asking box or prints what is required. Until a known level has arrived m_nLevel
 * is -1, and both PutHerb and OnUpgrade do nothing.
 */
#include "ui/items/DlgHerbFurnaceEx.h"

#include "feature/Item.h"
#include "feature/PhantlingBag.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgFurnace.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/items/DlgRequestAsk.h"
#include "window/WinMsg.h"

#include <string>

namespace {
constexpr SHerbFurnaceIds HERBFURNACEEX_IDS = {
    HERBFURNACEEX_IDC_PICTURE, HERBFURNACEEX_IDC_FEE,    HERBFURNACEEX_IDC_SYNTHESIZE,
    HERBFURNACEEX_IDC_CANCEL,  HERBFURNACEEX_IDC_SECRET, HERBFURNACEEX_IDC_CLOSE};
constexpr int HERBFURNACEEX_CARD_GRADE = 30021;
constexpr int HERBFURNACEEX_CARD_CAPACITY = 30022;
constexpr int HERBFURNACEEX_CARD_NO_ROOM = 30023;
constexpr int HERBFURNACEEX_REQUEST_STATE = 3;
constexpr std::uint32_t HERBFURNACEEX_TEXT_LEVEL_TIP = 190017;
constexpr std::uint32_t HERBFURNACEEX_TEXT_CANNOT_UPGRADE = 190020;
constexpr std::uint32_t HERBFURNACEEX_TEXT_COST_FIRST = 190021; // money, 8003000, 8003010
constexpr std::uint32_t HERBFURNACEEX_TEXT_UPGRADE_ASK = 190024;
constexpr std::uint32_t HERBFURNACEEX_COST_ITEM_A = 8003000;
constexpr std::uint32_t HERBFURNACEEX_COST_ITEM_B = 8003010;
constexpr const char* HERBFURNACEEX_FX_UPGRADE = "StoveUpgrade";

// A null record reads as 0, so callers can format or compare a field without a test of their own.
std::uint32_t FurnaceExField(const CRoleRecord* p, std::size_t off) {
    return p != nullptr ? p->U32(off) : 0;
}

// Cost kinds 1 to 3 map to consecutive texts: kind 3 gives 190021 + 3 - 1 = 190023. Any other kind
// gives 0, which OnUpgrade turns into an empty string.
std::uint32_t FurnaceExCostText(std::uint32_t dwKind) {
    return dwKind >= 1 && dwKind <= 3 ? HERBFURNACEEX_TEXT_COST_FIRST + dwKind - 1 : 0;
}
} // namespace

CDlgHerbFurnaceEx::CDlgHerbFurnaceEx() : CHerbFurnaceWindow(IDD, HERBFURNACEEX_IDS) {}

void CDlgHerbFurnaceEx::DoDataExchange() {
    CHerbFurnaceWindow::DoDataExchange();
    DDX_Control(HERBFURNACEEX_IDC_LEVEL_TIP, m_btnLevelTip);
    DDX_Control(HERBFURNACEEX_IDC_UPGRADE, m_btnUpgrade);
}

void CDlgHerbFurnaceEx::MessageMap() {
    CHerbFurnaceWindow::MessageMap();
    PushMsgMap(WM_COMMAND, HERBFURNACEEX_IDC_UPGRADE, [this] { OnUpgrade(); });
}

int CDlgHerbFurnaceEx::OnInitDialog() {
    CHerbFurnaceWindow::OnInitDialog();
    AddShown(m_btnLevelTip, m_btnUpgrade);
    return 1;
}

// Negative levels are stopped before the cast, which would turn -1 into a huge unsigned key. A
// record whose own level field is -1 counts as no record, so callers need to test only for null.
const CRoleRecord* CDlgHerbFurnaceEx::LevelRecord(int nLevel) const {
    if (nLevel < 0)
        return nullptr;
    const CRoleRecord* p =
        RoleDataExQuery()->NeedRecord(ROLETABLE_FURNACE_LEVEL, static_cast<std::uint64_t>(nLevel),
                                      "furnacelevel", "CDlgHerbFurnaceEx");
    if (p == nullptr || p->I32(FurnaceLevelLayout::LEVEL) == -1)
        return nullptr;
    return p;
}

void CDlgHerbFurnaceEx::SendState() const {
    CMsgFurnace msg;
    if (msg.Create(HERBFURNACEEX_REQUEST_STATE, 0, {std::string()}))
        msg.Send();
}

void CDlgHerbFurnaceEx::OnShown() {
    CHerbFurnaceWindow::OnShown();
    SendState();
}

void CDlgHerbFurnaceEx::OnHidden() {
    CHerbFurnaceWindow::OnHidden();
    m_model.SetAction(0, -1);
}

// An unknown level leaves the points, fee text and tip as they were and only resets m_nLevel,
// which is enough to make LevelRecord fail for the other methods.
void CDlgHerbFurnaceEx::Refresh(int nPoints, int nLevel, bool bUpgraded) {
    CHerbFurnaceWindow::Refresh();
    const CRoleRecord* pLevel = LevelRecord(nLevel);
    if (pLevel == nullptr) {
        // A level without a record: nothing goes in until a known one comes.
        m_nLevel = -1;
        return;
    }
    m_nLevel = nLevel;
    m_nPoints = nPoints;
    m_staFee.SetWindowTextA(std::to_string(nLevel).c_str());
    char szTip[256];
    SafeFormat(szTip, CHero::DataSetText(HERBFURNACEEX_TEXT_LEVEL_TIP), nLevel, nPoints,
               FurnaceExField(pLevel, FurnaceLevelLayout::POINTS),
               FurnaceExField(pLevel, FurnaceLevelLayout::CAPACITY),
               FurnaceExField(pLevel, FurnaceLevelLayout::GRADE_LIMIT));
    m_strLevelTip = szTip;
    m_btnLevelTip.SetCursorTitle(szTip);
    if (nLevel >= TOP_LEVEL)
        m_btnUpgrade.ShowWindow(0);
    // After an upgrade the old look stays while the effect plays; OnUpgradeShown sets the new one.
    // That works because m_nLevel already holds the new level by then.
    if (bUpgraded) {
        m_imgPicture.AddFgEffect(HERBFURNACEEX_FX_UPGRADE);
        m_nState = 4;
        m_dwStateTime = timeGetTime();
    } else {
        m_model.SetLook(static_cast<int>(FurnaceExField(pLevel, FurnaceLevelLayout::LOOK)));
    }
    m_nZoom = 100;
}

// Removes the effect first, then takes the look from the level that Refresh stored; with no record
// the look is unchanged.
void CDlgHerbFurnaceEx::OnUpgradeShown() {
    m_imgPicture.DeleteFgEffect(HERBFURNACEEX_FX_UPGRADE);
    if (const CRoleRecord* pLevel = LevelRecord(m_nLevel))
        m_model.SetLook(static_cast<int>(FurnaceExField(pLevel, FurnaceLevelLayout::LOOK)));
}

void CDlgHerbFurnaceEx::PutHerb(std::uint32_t idOwner, std::uint32_t dwData) {
    const CRoleRecord* pLevel = LevelRecord(m_nLevel);
    if (pLevel == nullptr)
        return;
    const std::uint32_t dwCode = HerbOfFamily(idOwner, dwData);
    if (dwCode == 0)
        return;
    const auto nGradeLimit =
        static_cast<int>(FurnaceExField(pLevel, FurnaceLevelLayout::GRADE_LIMIT));
    // The hundreds digit counts grades from 0 while the limit counts from 1, hence the + 1. With a
    // limit of 3, code 225 gives 2 + 1 = 3 and passes, 325 gives 4 and is refused.
    if (static_cast<int>(dwCode / 100 % 10) + 1 > nGradeLimit) {
        Card(HERBFURNACEEX_CARD_GRADE);
        return;
    }
    // The last two digits of the code are the herb's amount. With a capacity of 500 and 480
    // already inside, an amount of 20 still fits exactly, while 25 makes 505 and is refused.
    const auto nCapacity = static_cast<int>(FurnaceExField(pLevel, FurnaceLevelLayout::CAPACITY));
    // A level that holds nothing refuses before its fill is worked out.
    if (nCapacity <= 0 || static_cast<int>(dwCode % 100) + m_nTotal > nCapacity) {
        Card(HERBFURNACEEX_CARD_CAPACITY);
        return;
    }
    AddHerb(idOwner, dwData, dwCode, nCapacity);
    // GradeFits reads this copy of the limit. It starts at 0, so no grade from 0 up fits until a
    // first herb has passed the checks above.
    m_nGradeLimit = nGradeLimit;
}

void CDlgHerbFurnaceEx::OnSynthesize() {
    // Only grades with index 2 or more need a free place; a fill of the two lowest grades skips
    // the room check altogether.
    bool bHigh = false;
    for (int n = 2; n < GRADES; ++n)
        bHigh = bHigh || m_anCount[n] > 0;
    if (bHigh) {
        // One listed backpack with fewer entries than its capacity is enough. Without a backpack
        // window bRoom stays false and the synthesis is refused.
        bool bRoom = false;
        if (m_pGatherBag != nullptr) {
            const CPhantlingBag& bag = g_objHero.GetPhantlingBag();
            for (std::uint32_t id : m_pGatherBag->GetListed()) {
                const std::vector<CPhantlingBag::SEntry>* pEntries = bag.GetEntries(id);
                // A backpack with no entry list counts as empty, so it offers room whenever its
                // capacity is above 0.
                const std::size_t nHeld = pEntries != nullptr ? pEntries->size() : 0;
                bRoom = bRoom || nHeld < bag.GetCapacity(id);
            }
        }
        if (!bRoom) {
            Card(HERBFURNACEEX_CARD_NO_ROOM);
            return;
        }
    }
    StartSynthesis();
}

void CDlgHerbFurnaceEx::OnSynthesized() {
    CHerbFurnaceWindow::OnSynthesized();
    // Asks for the state again, as the synthesis may have changed the points or level shown here.
    SendState();
}

// The cost and the points needed are read from the current level's record, the hero level from the
// next one's. A missing next record means there is nothing to upgrade to.
bool CDlgHerbFurnaceEx::CanUpgrade() const {
    const CRoleRecord* pLevel = LevelRecord(m_nLevel);
    const CRoleRecord* pNext = LevelRecord(m_nLevel + 1);
    if (pLevel == nullptr || pNext == nullptr)
        return false;
    const std::uint32_t dwKind = FurnaceExField(pLevel, FurnaceLevelLayout::COST_KIND);
    const std::uint32_t dwAmount = FurnaceExField(pLevel, FurnaceLevelLayout::COST_AMOUNT);
    // Starts true so that a cost kind other than 1, 2 or 3 asks for nothing.
    bool bCost = true;
    if (dwKind == 1) {
        bCost = g_objHero.GetMoney() >= dwAmount;
    } else if (dwKind == 2 || dwKind == 3) {
        const std::uint32_t idType =
            dwKind == 2 ? HERBFURNACEEX_COST_ITEM_A : HERBFURNACEEX_COST_ITEM_B;
        // Each bag item of the type adds one, whatever amount it may carry.
        std::uint32_t n = 0;
        for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
            if (const CItem* p = g_objHero.GetItemByIndex(i);
                p != nullptr && p->GetType() == idType)
                ++n;
        bCost = n >= dwAmount;
    }
    return bCost &&
           static_cast<std::uint32_t>(g_objHero.GetLevel()) >=
               FurnaceExField(pNext, FurnaceLevelLayout::HERO_LEVEL) &&
           static_cast<std::uint32_t>(m_nPoints) >=
               FurnaceExField(pLevel, FurnaceLevelLayout::POINTS);
}

// Sends nothing itself: when the conditions hold it only fills and opens the asking box, otherwise
// it prints a red line.
void CDlgHerbFurnaceEx::OnUpgrade() {
    const CRoleRecord* pLevel = LevelRecord(m_nLevel);
    const CRoleRecord* pNext = LevelRecord(m_nLevel + 1);
    if (pLevel == nullptr || pNext == nullptr)
        return;
    const std::uint32_t idCost =
        FurnaceExCostText(FurnaceExField(pLevel, FurnaceLevelLayout::COST_KIND));
    const std::string strCost = idCost != 0 ? CHero::DataSetText(idCost) : "";
    char sz[256];
    if (CanUpgrade()) {
        SafeFormat(sz, CHero::DataSetText(HERBFURNACEEX_TEXT_UPGRADE_ASK),
                   FurnaceExField(pLevel, FurnaceLevelLayout::GRADE_LIMIT),
                   FurnaceExField(pLevel, FurnaceLevelLayout::CAPACITY),
                   FurnaceExField(pNext, FurnaceLevelLayout::GRADE_LIMIT),
                   FurnaceExField(pNext, FurnaceLevelLayout::CAPACITY),
                   FurnaceExField(pNext, FurnaceLevelLayout::COST_AMOUNT));
        if (m_pUpgradeBox != nullptr) {
            m_pUpgradeBox->SetText(std::string(sz) + strCost);
            m_pUpgradeBox->ShowDialog(5);
        }
        return;
    }
    // The refusal names all the requirements together, not the one that failed, and ends with the
    // same cost text as the question.
    SafeFormat(sz, CHero::DataSetText(HERBFURNACEEX_TEXT_CANNOT_UPGRADE), m_nLevel,
               FurnaceExField(pNext, FurnaceLevelLayout::HERO_LEVEL),
               FurnaceExField(pLevel, FurnaceLevelLayout::POINTS),
               FurnaceExField(pLevel, FurnaceLevelLayout::COST_AMOUNT));
    ItemRedLine(std::string(sz) + strCost);
}
