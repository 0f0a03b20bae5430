/*
 * Draws a Phantling's talent slots and its characteristic, and builds the tip for the slot under
 * the cursor. A talent entry packs two numbers: entry / 100 is the talent and entry % 100 its
 * level, so 1203 is talent 12 at level 3. Show uses the first part to choose the picture;
 * ShowTalentTip uses both, and entry + 1 for the next level. The Phantling is fetched through
 * Shown on each drawing, and the tip comes last so that it lies on top.
 */
#include "ui/phantling/DlgPhantlingTalent.h"

#include "feature/Phantling.h"
#include "foundation/gametext/GameText.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/PhantlingCharacteristic.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kPhantlingTalentAni = "ani/Talent.ani";
constexpr std::uint32_t TALENT_TEXT_LEVEL = 201650;
constexpr std::uint32_t TALENT_TEXT_NEXT = 201651;
constexpr std::uint32_t TALENT_TEXT_NEEDS = 201652;
constexpr std::uint32_t TALENT_TEXT_NEEDS_STARS = 201653;
constexpr std::uint32_t TALENT_TEXT_NEEDS_LEVEL = 201654;
constexpr std::uint32_t TALENT_TIP_BOX = 0x80000000;
constexpr std::uint32_t TALENT_TIP_NAME = 0xffff00;
constexpr std::uint32_t TALENT_TIP_TEXT = 0xffffff;
constexpr std::uint32_t TALENT_TIP_SHORT = 0xff0000;
constexpr std::uint32_t TALENT_TIP_MET = 0x0000ff;
constexpr int TALENT_TIP_FONT = 14;
constexpr int TALENT_GREY = 1;

// Takes the talent number, which is the entry already divided by 100. Gives null when the role
// data is not available, and ShowTalentTip then shows nothing.
const CRoleRecord* TalentRecord(std::uint32_t idTalent) {
    IRoleDataEx* pEx = RoleDataExQuery();
    return pEx != nullptr ? pEx->NeedRecord(ROLETABLE_PHANTLING_TALENT, idTalent, "talent",
                                            "CDlgPhantlingTalent")
                          : nullptr;
}

// What the step of a talent entry asks of a Phantling of the type; null
// when the type has no such step.
const CRoleRecord* TalentStep(std::uint32_t idType, std::uint32_t entry) {
    // Here a null result is an ordinary answer: ShowTalentTip reads it as "no further level". The
    // key joins the type with the whole entry, level included.
    IRoleDataEx* pEx = RoleDataExQuery();
    return pEx != nullptr ? pEx->GetRecord(ROLETABLE_PHANTLING_TALENT_STEP, RoleKey(idType, entry))
                          : nullptr;
}

std::string TalentDescription(const CRoleRecord& talent) {
    return talent.Text(PhantlingTalentLayout::DESCRIPTION, PhantlingTalentLayout::DESCRIPTION_SIZE);
}

bool CursorIn(const CYvCtrl* p) {
    return p != nullptr && uibase::IsCursorOn(*p);
}

} // namespace

void CDlgPhantlingTalent::DoDataExchange() {
    for (std::size_t i = 0; i < SLOT_AMOUNT; ++i)
        DDX_Control(kSlotIds[i], m_images[i]);
    // The characteristic's image takes the place after the last talent slot, so m_images needs one
    // element more than SLOT_AMOUNT.
    DDX_Control(IDC_CHARACTERISTIC, m_images[SLOT_AMOUNT]);
}

int CDlgPhantlingTalent::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit())
        AddShown(m_images);
    return 1;
}

int CDlgPhantlingTalent::Show() {
    if (!IsWindowVisible())
        return 0;
    // The five slots are listed by hand and must follow kSlotIds if that grows. The cast gives the
    // enumerator the same type as the slot ids, which the braced list needs.
    for (unsigned id : {kSlotIds[0], kSlotIds[1], kSlotIds[2], kSlotIds[3], kSlotIds[4],
                        static_cast<unsigned>(IDC_CHARACTERISTIC)}) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(id));
        phantlingtabs::DrawControlPicture("Phl_Detail_TalentGridBG", rc.left, rc.top);
    }
    if (const CPhantling* p = Shown()) {
        for (int i = 0; i < SLOT_AMOUNT; ++i) {
            const RECT rc = phantlingtabs::RectOf(GetCtrl(kSlotIds[static_cast<std::size_t>(i)]));
            const std::uint32_t entry = p->GetTalent(i);
            // Entry 0 is an empty slot: it gets the grey grid and no talent picture.
            if (entry == 0) {
                phantlingtabs::DrawControlPicture("Phl_Detail_TalentGridGrey", rc.left, rc.top);
                continue;
            }
            char szSection[16];
            // The picture's section is the talent number alone, so all levels of a talent share
            // one picture: 1203 and 1204 both use section "12".
            std::snprintf(szSection, sizeof szSection, "%u", static_cast<unsigned>(entry / 100));
            if (CMyPicture* pPicture = uibase::Frame0(kPhantlingTalentAni, szSection)) {
                const CMyRect src{0, 0, 64, 64};
                // The 64 by 64 source is fitted to the slot's rectangle. A talent that is present
                // but has value 0 is inactive and drawn grey.
                pPicture->ShowEx(rc.left, rc.top, &src, rc.right - rc.left, rc.bottom - rc.top,
                                 p->GetTalentValue(entry) == 0 ? TALENT_GREY : 0);
            }
        }
        phantlingtabs::DrawCharacteristic(p->GetType(),
                                          phantlingtabs::RectOf(GetCtrl(IDC_CHARACTERISTIC)));
    }
    if (CDlgPetAttribute* pAttribute = AttributeWindow())
        pAttribute->ShowTabButtons();
    const int nShown = CMyYvDialog::Show();
    ShowFlyTip();
    return nShown;
}

void CDlgPhantlingTalent::ShowFlyTip() {
    const CPhantling* p = Shown();
    if (p == nullptr)
        return;
    // The characteristic's tip comes first; when it is shown, the talent slots are not tested.
    if (phantlingtabs::ShowHoveredCharacteristicTip(p->GetType(), GetCtrl(IDC_CHARACTERISTIC)))
        return;
    for (int i = 0; i < SLOT_AMOUNT; ++i)
        if (CursorIn(GetCtrl(kSlotIds[static_cast<std::size_t>(i)])))
            ShowTalentTip(*p, i);
}

void CDlgPhantlingTalent::ShowTalentTip(const CPhantling& p, int nSlot) const {
    const std::uint32_t entry = p.GetTalent(nSlot);
    const CRoleRecord* pTalent = entry != 0 ? TalentRecord(entry / 100) : nullptr;
    if (pTalent == nullptr)
        return;
    const bool bActive = p.GetTalentValue(entry) != 0;
    // A next level exists when the type has a step for entry + 1: for 1203 that is 1204.
    const bool bNext = TalentStep(p.GetType(), entry + 1) != nullptr;
    const CRoleRecord* pNextTalent = bActive && bNext ? TalentRecord((entry + 1) / 100) : nullptr;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int nTipWidth = TIP_COLUMNS * font.cx;
    const std::string description = TalentDescription(*pTalent);
    const std::string nextDescription =
        pNextTalent != nullptr ? TalentDescription(*pNextTalent) : std::string();
    // Counts the lines added further down, and must change with them. Name and level make 2, the
    // needs heading and one requirement make 4, and the next level adds its heading and
    // description. An active talent with a next level, whose descriptions take 2 and 3 lines,
    // gives 4 + 2 + 1 + 3 = 10.
    int nLines = (bNext || !bActive ? 4 : 2) + CountTextLines(nTipWidth, description.c_str());
    if (bActive && bNext)
        nLines += 1 + CountTextLines(nTipWidth, nextDescription.c_str());
    const int nTipHeight = nLines * (font.cy + 2);
    const RECT rc = phantlingtabs::RectOf(GetCtrl(kSlotIds[static_cast<std::size_t>(nSlot)]));
    // Centres the tip under the slot and keeps it on the screen. A slot from 100 to 164 with a tip
    // 200 wide gives 100 + 32 - 100 = 32. The inner max keeps the upper bound from falling below
    // 0, as std::clamp requires, when the tip is wider than the screen.
    const int x = std::clamp(static_cast<int>(rc.left + (rc.right - rc.left) / 2 - nTipWidth / 2),
                             0, std::max(0, CMyBitmap::GetScreenWidth() - nTipWidth));
    const int y = std::clamp(static_cast<int>(rc.bottom), 0,
                             std::max(0, CMyBitmap::GetScreenHeight() - nTipHeight));

    CTipWnd tip;
    // The box starts six pixels up and left of the clamped position.
    tip.AddBox(x - 6, y - 6, TALENT_TIP_BOX, TIP_BOX_WIDTH, 0, 1);
    tip.AddText(
        pTalent->Text(PhantlingTalentLayout::NAME, PhantlingTalentLayout::NAME_SIZE).c_str(),
        TALENT_TIP_NAME, 0, TALENT_TIP_FONT);
    tip.AddText(phantlingtabs::Format(TALENT_TEXT_LEVEL, entry % 100).c_str(), TALENT_TIP_TEXT);
    tip.AddTextWrap(description.c_str(), TALENT_TIP_TEXT);
    if (bActive && bNext) {
        tip.AddText(phantlingtabs::Text(TALENT_TEXT_NEXT), TALENT_TIP_TEXT);
        tip.AddTextWrap(nextDescription.c_str(), TALENT_TIP_TEXT);
    }
    // What the next level (or, while inactive, this one) asks.
    if (const CRoleRecord* pStep = TalentStep(p.GetType(), bActive ? entry + 1 : entry)) {
        const std::uint32_t nLevel = pStep->U32(PhantlingTalentStepLayout::LEVEL);
        const std::uint32_t nStars = pStep->U32(PhantlingTalentStepLayout::STARS);
        tip.AddText(phantlingtabs::Text(TALENT_TEXT_NEEDS), TALENT_TIP_TEXT);
        // Only one requirement is written, as the line count expects: a step with both a level and
        // stars shows the level. Reaching the number exactly counts as met, so level 30 against 30
        // takes the met colour.
        if (nLevel != 0)
            tip.AddText(phantlingtabs::Format(TALENT_TEXT_NEEDS_LEVEL, nLevel).c_str(),
                        p.GetLevel() < nLevel ? TALENT_TIP_SHORT : TALENT_TIP_MET);
        else if (nStars != 0)
            tip.AddText(phantlingtabs::Format(TALENT_TEXT_NEEDS_STARS, nStars).c_str(),
                        p.GetStars() < nStars ? TALENT_TIP_SHORT : TALENT_TIP_MET);
    }
    tip.Show();
}
