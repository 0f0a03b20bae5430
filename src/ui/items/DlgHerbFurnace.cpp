/*
 * Runs the furnace window tied to one NPC, on top of the herb handling in CHerbFurnaceWindow. A
 * dropped herb goes through PutHerb, which refuses the top grade and shows the new fee;
 * OnSynthesize then compares that fee with the hero's money and starts the synthesis. CheckNpc
 * guards the drawing, the start and the sending, so walking away at any of these stages closes the
 * window.
 */
#include "ui/items/DlgHerbFurnace.h"

#include "feature/Phantling.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgGatherBag.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <cstdio>

namespace {
constexpr SHerbFurnaceIds HERBFURNACE_IDS = {HERBFURNACE_IDC_PICTURE,    HERBFURNACE_IDC_FEE,
                                             HERBFURNACE_IDC_SYNTHESIZE, HERBFURNACE_IDC_CANCEL,
                                             HERBFURNACE_IDC_SECRET,     HERBFURNACE_IDC_CLOSE,
                                             HERBFURNACE_IDC_HELP};
constexpr int HERBFURNACE_CARD_GRADE = 30021;
constexpr int HERBFURNACE_TOP_GRADE = 9;
constexpr std::uint32_t HERBFURNACE_TEXT_NO_MONEY = 190025;
constexpr std::uint32_t HERBFURNACE_TEXT_NPC_GONE = 190028;
constexpr std::uint32_t HERBFURNACE_GATHERER = 201200;
} // namespace

CDlgHerbFurnace::CDlgHerbFurnace() : CHerbFurnaceWindow(IDD, HERBFURNACE_IDS) {}

void CDlgHerbFurnace::OnShown() {
    CHerbFurnaceWindow::OnShown();
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
            p != nullptr && p->GetType() == HERBFURNACE_GATHERER) {
            // A backpack that is already open is left alone; the loop stops at the first gatherer,
            // since one is enough to open it.
            if (m_pGatherBag != nullptr && !m_pGatherBag->IsWindowVisible())
                m_pGatherBag->ShowDialog(5);
            break;
        }
    BringWindowToTop();
    m_model.SetLook(FURNACE_LOOK);
    m_model.SetAction(0, -1);
}

// Hides the window before printing the message, and hands the result back so that callers can stop
// at once.
bool CDlgHerbFurnace::CheckNpc() {
    const bool bNear = IsRoleInHeroSight(NPC_ID);
    if (!bNear) {
        ShowDialog(0);
        ItemRedLine(HERBFURNACE_TEXT_NPC_GONE);
    }
    return bNear;
}

int CDlgHerbFurnace::Show() {
    // Visibility is tested first, so a hidden window neither hides itself again nor repeats the
    // message.
    if (IsWindowVisible() && !CheckNpc())
        return 0;
    return CHerbFurnaceWindow::Show();
}

void CDlgHerbFurnace::PutHerb(std::uint32_t idOwner, std::uint32_t dwData) {
    const std::uint32_t dwCode = HerbOfFamily(idOwner, dwData);
    if (dwCode == 0)
        return;
    // The grade is the hundreds digit of the code: 925 / 100 % 10 gives 9 and is refused, 825
    // gives 8 and goes on.
    if (static_cast<int>(dwCode / 100 % 10) == HERBFURNACE_TOP_GRADE) {
        Card(HERBFURNACE_CARD_GRADE);
        return;
    }
    AddHerb(idOwner, dwData, dwCode, CAPACITY);
    char sz[16];
    std::snprintf(sz, sizeof sz, "%u", m_nValue);
    m_staFee.SetWindowTextA(sz);
}

void CDlgHerbFurnace::OnSynthesize() {
    if (!CheckNpc())
        return;
    if (g_objHero.GetMoney() < m_nValue) {
        ItemRedLine(HERBFURNACE_TEXT_NO_MONEY);
        return;
    }
    StartSynthesis();
}

// The sight test is repeated here because the hero may have moved since OnSynthesize; false stops
// the sending.
bool CDlgHerbFurnace::BeforeSend() {
    if (!CheckNpc())
        return false;
    m_model.SetAction(0, -1);
    m_imgPicture.DeleteFgEffect("Synthesizeing");
    return true;
}
