/*
 * Fills 31 slots with the Phantlings of a line-up and marks those that gained a level. Refresh
 * hands each id to ShowSlot, which draws the slot and keeps the id in m_idSlot. RefreshMarks and
 * the tip read only those stored ids, so Refresh has to run before them; OnShown sees to that.
 * Faces, ids and details share one slot numbering: large, then medium, then small.
 */
#include "ui/phantling/DlgDeployedPets.h"

#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::uint32_t DEPLOYED_TEXT_LEVEL = 160400;
constexpr int DEPLOYED_PICTYPE_FACE = 14;
// The large slots' face, stars, name and level, in slot order.
constexpr unsigned kDeployedLarge[CDlgDeployedPets::LARGE_SLOTS][4] = {
    {3893, 3897, 3894, 3898},
    {3899, 3901, 3900, 3902},
    {3903, 3905, 3904, 3906},
    {3907, 3909, 3908, 3910},
};
// The medium slot k: face 3911 + 4k, name + 1, stars + 2, level + 3.
constexpr unsigned DEPLOYED_MEDIUM_FIRST = 3911;
constexpr unsigned DEPLOYED_SMALL_FIRST = 3947;

// Takes off the size of each group in turn. Slot 5 is medium 1, so 3911 + 4 * 1 = 3915; slot 13 is
// small 0, so 3947; slot 30 is small 17, so 3964.
unsigned DeployedFaceId(int nSlot) {
    if (nSlot < CDlgDeployedPets::LARGE_SLOTS)
        return kDeployedLarge[nSlot][0];
    nSlot -= CDlgDeployedPets::LARGE_SLOTS;
    if (nSlot < CDlgDeployedPets::MEDIUM_SLOTS)
        return DEPLOYED_MEDIUM_FIRST + 4 * static_cast<unsigned>(nSlot);
    return DEPLOYED_SMALL_FIRST + static_cast<unsigned>(nSlot - CDlgDeployedPets::MEDIUM_SLOTS);
}

} // namespace

const CMyYvImage* CDlgDeployedPets::GetFaceCtrl(int nSlot) const {
    return nSlot >= 0 && nSlot < SLOT_AMOUNT ? &m_imgFace[static_cast<std::size_t>(nSlot)]
                                             : nullptr;
}

void CDlgDeployedPets::PreSetParam() {
    for (CMyYvImage& face : m_imgFace)
        face.InitPicture(nullptr, DEPLOYED_PICTYPE_FACE, 0, 0);
}

void CDlgDeployedPets::DoDataExchange() {
    for (int i = 0; i < SLOT_AMOUNT; ++i)
        DDX_Control(DeployedFaceId(i), m_imgFace[static_cast<std::size_t>(i)]);
    // Only large and medium slots have details. The large ids come from the table, the medium ones
    // from the face id, and name and stars stand in a different order in the two.
    for (int i = 0; i < LARGE_SLOTS + MEDIUM_SLOTS; ++i) {
        SDetail& d = m_detail[static_cast<std::size_t>(i)];
        if (i < LARGE_SLOTS) {
            DDX_Control(kDeployedLarge[i][1], d.stars);
            DDX_Control(kDeployedLarge[i][2], d.name);
            DDX_Control(kDeployedLarge[i][3], d.level);
        } else {
            const unsigned nFace = DeployedFaceId(i);
            DDX_Control(nFace + 1, d.name);
            DDX_Control(nFace + 2, d.stars);
            DDX_Control(nFace + 3, d.level);
        }
    }
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgDeployedPets::MessageMap() {}

int CDlgDeployedPets::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgFace);
    for (SDetail& d : m_detail) {
        AddShown(d.stars, d.name, d.level);
    }
    AddShown(m_btnHelp, m_frame);
    return 1;
}

// An id of 0 or one the hero does not have leaves the slot empty and stores 0. The old contents
// are cleared first, because slots are reused from one line-up to the next.
void CDlgDeployedPets::ShowSlot(int nSlot, std::uint32_t idPhantling) {
    const CPhantling* p = idPhantling != 0 ? g_objHero.GetPhantling(idPhantling) : nullptr;
    CMyYvImage& face = m_imgFace[static_cast<std::size_t>(nSlot)];
    face.SetFrame(0);
    face.ClearPicture();
    m_idSlot[static_cast<std::size_t>(nSlot)] = p != nullptr ? p->GetID() : 0;
    if (p != nullptr)
        face.SetPicture(std::to_string(p->GetFace()).c_str(), 0, false);
    // Small slots end here: m_detail has 13 entries, so an index from 13 up would run past it.
    if (nSlot >= LARGE_SLOTS + MEDIUM_SLOTS)
        return;
    SDetail& d = m_detail[static_cast<std::size_t>(nSlot)];
    d.stars.Clear();
    d.name.SetWindowTextA("");
    d.level.SetWindowTextA("");
    if (p == nullptr)
        return;
    char sz[64];
    // Whole hundreds become digit pictures: a score of 1234 gives "12", so Main_LevNum1,
    // Main_LevNum2 and then the star. A score below 100 shows a single 0.
    std::snprintf(sz, sizeof sz, "%u", p->GetScore() / 100);
    for (const char* c = sz; *c != '\0'; ++c)
        d.stars.AddPicture(kControlAni, (std::string("Main_LevNum") + *c).c_str(), false);
    d.stars.AddPicture(kControlAni, "YellowStar", false);
    d.stars.Relayout();
    d.name.SetWindowTextA(p->GetShownName());
    char szLevel[128] = "";
    SafeFormat(szLevel, CHero::DataSetText(DEPLOYED_TEXT_LEVEL), p->GetLevel());
    d.level.SetWindowTextA(szLevel);
}

void CDlgDeployedPets::Refresh() {
    CMyYvDialog::Refresh();
    if (m_pHost == nullptr)
        return;
    // The leader and the mount always come from the hero's own line-up, the
    // rest from the line-up the host shows.
    const SPhantlingLineup& shown = m_pHost->GetShownLineup();
    ShowSlot(0, m_pHost->GetLeader());
    ShowSlot(1, shown.deputies[0]);
    ShowSlot(2, shown.deputies[1]);
    ShowSlot(3, m_pHost->GetMountId());
    // The groups fill the slots from 4 on, in order. ShowSlot does not check its index, so
    // together they may hold at most 27 ids.
    int nSlot = LARGE_SLOTS;
    for (const SPhantlingLineup::Group& group : shown.groups)
        for (std::uint32_t id : group)
            ShowSlot(nSlot++, id);
}

void CDlgDeployedPets::RefreshMarks() {
    for (int i = 0; i < SLOT_AMOUNT; ++i) {
        CMyYvImage& face = m_imgFace[static_cast<std::size_t>(i)];
        face.AddFgEffect("PetList_star");
        const CPhantling* p = g_objHero.GetPhantling(m_idSlot[static_cast<std::size_t>(i)]);
        SBattleBefore before;
        // Without a record from before the battle there is nothing to compare, and the face gets
        // only the star.
        if (p != nullptr && CBattleUI::Instance().GetPhantlingBefore(p->GetID(), &before) &&
            before.dwLevel < p->GetLevel())
            face.AddFgEffect("Balance_upgrade");
    }
}

void CDlgDeployedPets::ShowPhantlingTip() {
    for (int i = 0; i < SLOT_AMOUNT; ++i) {
        const CMyYvImage& face = m_imgFace[static_cast<std::size_t>(i)];
        if (!IsCursorInWindow(&face))
            continue;
        const CPhantling* p = g_objHero.GetPhantling(m_idSlot[static_cast<std::size_t>(i)]);
        // An empty slot stores 0 and gives no tip.
        if (p == nullptr)
            continue;
        RECT rc{};
        // The tip is placed by the rectangle of the whole dialog, not of the face, so it stands
        // beside the list.
        GetWindowRect(rc);
        CPhantlingTip::ShowBeside(p, rc);
        return;
    }
}

int CDlgDeployedPets::Show() {
    const int n = CMyYvDialog::Show();
    if (IsWindowVisible())
        ShowPhantlingTip();
    return n;
}

void CDlgDeployedPets::OnShown() {
    Refresh();
}
