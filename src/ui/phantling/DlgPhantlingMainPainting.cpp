// The line-up window's drawing, each frame: the leader panel with its
// turning preview, star level, elements and experience bar, the deputy and
// mount slots, the grid cells and the rows of small portraits, the battle
// pick's marks and the pick's hover marks.
#include "ui/phantling/DlgPhantlingMain.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/LineupGlide.h"
#include "ui/phantling/PhantlingCharacteristic.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Serves as the small portraits' background and as the test in Show for whether deputies, grid and
// rows can be drawn.
constexpr const char* kPaintFaceBackground = "Phl_Name_AssistantFaceBG";
constexpr std::uint32_t PAINT_TEXT_NO_LEADER = 250354;
constexpr std::uint32_t PAINT_TEXT_IN_BATTLE = 150058;
constexpr std::uint32_t PAINT_FLAG_ELEMENTS_KNOWN = 0x20;
constexpr DWORD PAINT_NO_LEADER_COLOUR = 0xff000000;
constexpr DWORD PAINT_BATTLE_PICK_COLOUR = 0xffff0000;
constexpr DWORD PAINT_BATTLE_TEXT_COLOUR = 0xff0000;
constexpr int PAINT_PREVIEW_TILT = -20;
// A full experience bar is position 112.
constexpr int PAINT_EXP_BAR_STEPS = 112;
// Applied as growth on both sides of a hovered portrait, so the drawn size rises by twice the 8
// percent.
constexpr float PAINT_PORTRAIT_SCALE = 1.08f;
constexpr int PAINT_HALF_ALPHA = 128;

// Looks up the leader panel's picture name for a type. An empty string means there is none, and
// ShowLeaderPanel then draws no panel.
std::string PaintPanelPicture(std::uint32_t idType) {
    IRoleDataEx* pEx = RoleDataExQuery();
    if (pEx == nullptr)
        return {};
    // The type's own panel, else the default line (type 0) every type falls
    // back to.
    if (const CRoleRecord* p = pEx->GetRecord(ROLETABLE_PHANTLING_PANEL, idType))
        if (std::string name = p->Text(0, PHANTLING_PANEL_SIZE); !name.empty())
            return name;
    const CRoleRecord* p =
        pEx->NeedRecord(ROLETABLE_PHANTLING_PANEL, 0, "leaderpanel", "Phantling painting");
    return p != nullptr ? p->Text(0, PHANTLING_PANEL_SIZE) : std::string();
}

// The process-wide time of the last preview turn step.
DWORD g_dwLineupRotation = 0;

} // namespace

// Passes the top of the rectangle as the drawing height and tells the helper whether the Phantling
// is in the battle grave.
void CDlgPhantlingMain::ShowStarLevel(const RECT& rc, const CPhantling& phantling, bool bLarge) {
    phantlingtabs::DrawStarLevel(phantling.GetScore(), rc, rc.top, bLarge,
                                 phantling.IsInBattleGrave());
}

void CDlgPhantlingMain::ProcessRotation() {
    const DWORD dwNow = timeGetTime();
    if (IsWindowVisible()) {
        m_pPreview->Process();
        // The step grows with elapsed time, not with frames: 16 ms offers 1.28 and 250 ms offers
        // 20, so the turning speed does not depend on the frame rate.
        m_fAngle += phantlingtabs::HeldTurn(0.08f * static_cast<float>(dwNow - g_dwLineupRotation),
                                            GetCtrl(IDC_TURN_LEFT), GetCtrl(IDC_TURN_RIGHT));
    }
    // Noted even when the window is hidden, so hidden calls do not add up to one large turn
    // afterwards.
    g_dwLineupRotation = dwNow;
}

bool CDlgPhantlingMain::IsHovered(unsigned nCtrlId) const {
    const CYvCtrl* p = GetCtrl(nCtrlId);
    // A missing control counts as not hovered.
    return p != nullptr && uibase::IsCursorOn(*p);
}

int CDlgPhantlingMain::Show() {
    // Drawing order is layering here: panels and portraits first, then the dialog's controls, the
    // battle marks, the gliding pictures and the tips on top.
    ProcessRotation();
    const std::uint32_t idLeader = ShownLeader();
    const CPhantling* pLeader = LookUp(idLeader);
    // Cleared at the start of the frame and filled again by ShowPortrait. The pick markers and
    // tips read both fields further down, so they have to stay after the portraits.
    m_nHoverCtrl = 0;
    m_idHover = 0;
    // While this holds, the top background and the leader, mount and deputy panels are left out of
    // the frame.
    const bool bSlide = m_placement.StateIn(8, 13);
    if (m_nPage != PAGE_COMMANDER && !bSlide) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_TOP_BG));
        phantlingtabs::DrawControlPicture("Phl_Name_SkiShowBG", rc.left, rc.top);
    }
    if (GetCtrl(IDC_LEADER)->IsWindowVisible() && !bSlide) {
        ShowLeaderPanel(pLeader);
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_LEADER_TITLE));
        phantlingtabs::DrawControlPicture("Phl_Name_SkipperTitle", rc.left, rc.top);
    }
    if (!bSlide)
        ShowMountPanel();
    // Sets just the id; the hovered control is recorded by ShowPortrait. Being an else branch, the
    // mount is considered only if the leader is not hovered.
    if (IsHovered(IDC_LEADER) && m_nPage != PAGE_COMMANDER)
        m_idHover = idLeader;
    else if (IsHovered(kTopPictureIds[2]) && m_pHost != nullptr && !IsObserving())
        m_idHover = m_pHost->GetMountId();
    const bool bFaceBg = CLineupGlide::Picture(kPaintFaceBackground) != nullptr;
    if (bFaceBg && !bSlide)
        ShowDeputyPanels();
    if (bFaceBg && CLineupGlide::Picture("Phl_Name_ImageBG") != nullptr &&
        !m_placement.StateIn(2, 13))
        ShowGrid();
    if (bFaceBg) {
        // True when an animation is running, not merely waiting, and its state is in the list. The
        // rows below are drawn when this is false.
        auto held = [this](std::initializer_list<int> states) {
            return !m_placement.IsWaiting() &&
                   std::find(states.begin(), states.end(), m_placement.GetState()) != states.end();
        };
        // Each row drops out in its own states. In state 5 rows 1 and 2 are left out and row 3 is
        // drawn; in state 13 none of them is.
        if (!held({2, 3, 4, 5, 9, 10, 12, 13}))
            ShowRow(kRow1Ids, Slots().GroupOfArea(Area::Row1), false);
        if (!held({4, 5, 6, 7, 10, 13}))
            ShowRow(kRow2Ids, Slots().GroupOfArea(Area::Row2), false);
        if (!held({11, 12, 13}))
            ShowRow(kRow3Ids, 0, true);
    }
    // The controls are drawn over the panels above. The result is kept because further drawing
    // follows before it is returned.
    const int nShown = CMyYvDialog::Show();
    // The placement advances after the portraits are drawn, so they used the state from before
    // this step.
    m_placement.Process();
    m_placement.RunAnimation();
    if (m_nMode == 1)
        ShowBattleMarks();
    // Has to follow the portraits, since it compares this frame's hovered control with the last
    // one.
    if (m_placement.IsPicked())
        UpdatePickMarkers();
    CLineupGlide(*this).Draw();
    ShowFrontOfDialog();
    ShowFlyTip();
    return nShown;
}

void CDlgPhantlingMain::ShowBattleMarks() {
    if (m_nBattlePickCtrl != 0) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(m_nBattlePickCtrl));
        // The frame lies one pixel outside the portrait on all four sides.
        CMyBitmap::ShowRect(rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1,
                            PAINT_BATTLE_PICK_COLOUR);
    }
    // Without a battle the pick's frame above is still drawn, and just the text for the fighting
    // Phantling is left out.
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    const std::uint32_t idCurrent = pBattle->GetHeroPhantlingId();
    const CPhantling* p = g_objHero.GetPhantling(idCurrent);
    // The mark is meant for one of the hero's own Phantlings that is not in the battle grave.
    if (p == nullptr || p->IsInBattleGrave())
        return;
    // Zero means that the Phantling has no control in the line-up at the moment.
    if (const unsigned nCtrl = GetCtrlOfPhantling(idCurrent); nCtrl != 0) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(nCtrl));
        CMyBitmap::ShowString(rc.left, rc.top, PAINT_BATTLE_TEXT_COLOUR,
                              uibase::Str(PAINT_TEXT_IN_BATTLE));
    }
}

void CDlgPhantlingMain::UpdatePickMarkers() {
    // Effects change when the cursor reaches another control, not each frame, so a running effect
    // is not restarted.
    if (m_nPrevHoverCtrl != m_nHoverCtrl) {
        if (CYvCtrl* p = GetCtrl(m_nPrevHoverCtrl)) {
            // Both are removed because it is not recorded which of the two the old control was
            // given.
            p->DeleteFgEffect("PetBlank");
            p->DeleteFgEffect("PetReplace");
        }
        // An occupied portrait is marked for replacing, an empty one as blank.
        if (CYvCtrl* p = GetCtrl(m_nHoverCtrl))
            p->AddFgEffect(m_idHover != 0 ? "PetReplace" : "PetBlank");
    }
    m_nPrevHoverCtrl = m_nHoverCtrl;
}

void CDlgPhantlingMain::ClearPickMarkers() {
    // Takes the marks off both remembered controls, as either one may still carry an effect.
    for (unsigned nCtrl : {m_nPrevHoverCtrl, m_nHoverCtrl})
        if (CYvCtrl* p = GetCtrl(nCtrl)) {
            p->DeleteFgEffect("PetBlank");
            p->DeleteFgEffect("PetReplace");
        }
}

void CDlgPhantlingMain::ShowLeaderPanel(const CPhantling* pLeader) {
    const RECT rcPortrait = phantlingtabs::RectOf(GetCtrl(IDC_LEADER));
    const int nWidth = rcPortrait.right - rcPortrait.left;
    const int nHeight = rcPortrait.bottom - rcPortrait.top;
    // Tests the id, not the pointer: a leader whose data is not found still gets the bar's
    // background, but neither panel nor name text for a missing leader.
    if (ShownLeader() != 0) {
        if (pLeader != nullptr) {
            const std::string panel = PaintPanelPicture(pLeader->GetType());
            if (!panel.empty())
                CLineupGlide::DrawStretched(CLineupGlide::Picture(panel.c_str()),
                                            RECT{rcPortrait.left + 6, rcPortrait.top + 4,
                                                 rcPortrait.left + 6 + nWidth + 86,
                                                 rcPortrait.top + 4 + nHeight + 14},
                                            255);
            ShowBattleEffectiveness(IDC_LEADER, pLeader);
        }
        const RECT rcBar = phantlingtabs::RectOf(&m_prgExp);
        phantlingtabs::DrawControlPicture("Phl_Name_ExpBG", rcBar.left - 1, rcBar.top - 3);
    } else {
        const RECT rcName = phantlingtabs::RectOf(GetCtrl(IDC_LEADER_NAME));
        CMyBitmap::ShowString(rcName.left, rcName.top, PAINT_NO_LEADER_COLOUR,
                              uibase::Str(PAINT_TEXT_NO_LEADER));
    }
    // The preview, elements and stars are left out while a running swap has the leader as one of
    // its sides. The plain background is drawn then, as it is without a leader.
    if (pLeader != nullptr && !(!m_placement.IsWaiting() && m_placement.GetState() == ANIM_SWAP &&
                                m_placement.IsSideAOrB(IDC_LEADER))) {
        // The anchor is the portrait's horizontal middle at three quarters of its height, moved by
        // the preview offsets. For a portrait of 200 by 400 that is 100 right and 300 down before
        // the offsets.
        const POINT at{rcPortrait.left + nWidth / 2 + m_nPreviewX,
                       rcPortrait.top + nHeight * 3 / 4 + m_nPreviewY};
        if (m_bPreview)
            m_pPreview->Show(at, m_nPreviewZoom, PAINT_PREVIEW_TILT, static_cast<int>(m_fAngle), 0);
        if ((pLeader->GetFlags() & PAINT_FLAG_ELEMENTS_KNOWN) != 0) {
            static constexpr const char* kElements[] = {
                "Phl_Detail_ElementMetal", "Phl_Detail_ElementWater", "Phl_Detail_ElementWood",
                "Phl_Detail_ElementFire", "Phl_Detail_ElementEarth"};
            const RECT rcElement = phantlingtabs::RectOf(GetCtrl(IDC_ELEMENT));
            for (int i = 0; i < 2; ++i) {
                // A value of 30012 is element 3 and uses entry 2 of the table. Values outside 1 to
                // 5 draw nothing, which also guards the index; the second element sits 25 pixels
                // below the first.
                const std::uint32_t nElement = pLeader->GetElement(i) / 10000;
                if (nElement >= 1 && nElement <= 5)
                    phantlingtabs::DrawControlPicture(kElements[nElement - 1], rcElement.left,
                                                      rcElement.top + 25 * i);
            }
        }
        ShowStarLevel(phantlingtabs::RectOf(GetCtrl(IDC_LEADER_STAR)), *pLeader, true);
    } else {
        phantlingtabs::DrawControlPicture("Phl_Name_MainImageBG", rcPortrait.left, rcPortrait.top);
    }
    if (pLeader != nullptr) {
        // Runs even while the swap hides the preview, so the bar stays current. 500 of 1000 gives
        // position 56.
        const std::uint64_t u64Need = pLeader->GetLevelUpExp();
        const std::uint64_t u64Exp = pLeader->GetExp();
        int nPos = 0;
        if (u64Need != 0 && u64Exp != 0)
            nPos = static_cast<int>(
                std::min<long double>(static_cast<long double>(u64Exp) * PAINT_EXP_BAR_STEPS /
                                          static_cast<long double>(u64Need),
                                      static_cast<long double>(INT32_MAX)));
        m_prgExp.SetPos(nPos);
    }
}

void CDlgPhantlingMain::ShowSlot(unsigned nBgId, const char* pszBgPicture, unsigned nPortraitId,
                                 unsigned nHoverId, unsigned nStarId, const CPhantling* p) {
    // The cursor may be on the frame or on the portrait; either one enlarges the portrait.
    const bool bHover = IsHovered(nHoverId) || IsHovered(nPortraitId);
    if (nBgId != 0 && m_nPage != PAGE_COMMANDER)
        ShowPortrait(nBgId, pszBgPicture, nullptr, bHover, 1.0f);
    // Must follow the background's call. Both record the hover, and this later one leaves the
    // portrait's control and the Phantling's id instead of the background with id 0.
    ShowPortrait(nPortraitId, nullptr, p, bHover, PAINT_PORTRAIT_SCALE);
    ShowBattleEffectiveness(nPortraitId, p);
    if (CYvCtrl* pStar = GetCtrl(nStarId)) {
        // Clears the control's own text, since the star level is drawn at its place.
        pStar->SetWindowTextA("");
        if (p != nullptr)
            ShowStarLevel(phantlingtabs::RectOf(pStar), *p, false);
    }
}

void CDlgPhantlingMain::ShowMountPanel() {
    // Another player's mount is not his line-up's business.
    const CPhantling* p =
        IsObserving() || m_pHost == nullptr ? nullptr : LookUp(m_pHost->GetMountId());
    // Entry 2 of the top tables belongs to the mount; the entries before it are used by the
    // deputies.
    ShowSlot(kTopPictureIds[2], "Phl_Name_RideBG", IDC_MOUNT, kTopPictureIds[2], kTopStarIds[2], p);
}

void CDlgPhantlingMain::ShowDeputyPanels() {
    if (m_pHost == nullptr)
        return;
    for (std::size_t i = 0; i < kDeputyIds.size(); ++i) {
        // Goes on to the next deputy instead of stopping, so a hidden slot does not hide the one
        // after it.
        if (!GetCtrl(kDeputyIds[i])->IsWindowVisible())
            continue;
        const CPhantling* p = LookUp(m_pHost->GetDeputies()[i]);
        ShowSlot(kTopPictureIds[i], "Phl_Name_AssistantBG", kDeputyIds[i], kTopPictureIds[i],
                 kTopStarIds[i], p);
        // Id 0 stands for an empty slot, so name and level are refreshed even when the deputy is
        // gone.
        SetPortraitName(kTopNameIds[i], p != nullptr ? p->GetID() : 0);
        SetLevelText(kTopLevelIds[i], p);
    }
}

void CDlgPhantlingMain::ShowGrid() {
    // True while a placement animation other than the move is running. The move is excepted
    // because DrawPortrait handles it, keeping the background and leaving out the face.
    const bool bPlacing = !m_placement.IsWaiting() && m_placement.GetState() != 0 &&
                          m_placement.GetState() != ANIM_MOVE;
    for (std::size_t k = 0; k < CELL_AMOUNT; ++k) {
        CYvCtrl* pBg = GetCtrl(kCellBgIds[k]);
        // Ends the grid at the first hidden background, so visible cells have to be filled from
        // the front without gaps.
        if (pBg == nullptr || !pBg->IsWindowVisible())
            break;
        const unsigned nPortrait = kCellPortraitIds[k];
        if (bPlacing && m_placement.IsSideAOrB(nPortrait))
            continue;
        const CPhantling* p = LookUp(GetPhantlingOfCtrl(nPortrait));
        // No hover while things move, nor on the cell that was picked up, so it is not offered as
        // its own target.
        const bool bHover = !m_placement.IsAnimating() &&
                            !(m_placement.IsPicked() && nPortrait == m_placement.A().nCtrl) &&
                            IsHovered(kCellBgIds[k]);
        ShowPortrait(kCellBgIds[k], "Phl_Name_ImageBG", nullptr, bHover, 1.0f);
        // Drawn after the background so that the hover ends on the portrait and its Phantling.
        ShowPortrait(nPortrait, nullptr, p, bHover, PAINT_PORTRAIT_SCALE);
        ShowBattleEffectiveness(nPortrait, p);
        if (CYvCtrl* pStar = GetCtrl(kCellStarIds[k])) {
            pStar->SetWindowTextA("");
            if (p != nullptr)
                ShowStarLevel(phantlingtabs::RectOf(pStar), *p, false);
        }
        // An empty cell has its name cleared, so no name remains from a Phantling that left.
        GetCtrl(kCellNameIds[k])->SetWindowTextA(p != nullptr ? p->GetName() : "");
    }
}

void CDlgPhantlingMain::ShowRow(const std::array<unsigned, 9>& ids, int nGroup, bool bVisibleOnly) {
    // A negative group means that the row shows none at present.
    if (m_pHost == nullptr || nGroup < 0)
        return;
    // Portrait k of the row shows member k of the group, so the group needs an entry for each of
    // the nine controls.
    const auto& group = m_pHost->GetShownLineup().groups[static_cast<std::size_t>(nGroup)];
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (bVisibleOnly && !GetCtrl(ids[k])->IsWindowVisible())
            continue;
        ShowPortrait(ids[k], kPaintFaceBackground, LookUp(group[k]), IsHovered(ids[k]),
                     PAINT_PORTRAIT_SCALE);
    }
}

void CDlgPhantlingMain::ShowPortrait(unsigned nCtrlId, const char* pszBackground,
                                     const CPhantling* p, bool bHover, float fScale) {
    DrawPortrait(phantlingtabs::RectOf(GetCtrl(nCtrlId)), nCtrlId, pszBackground, p, bHover, fScale,
                 0);
    // The hover is recorded even when DrawPortrait left the picture out, so effects and tips work
    // on such a portrait too. When calls overlap, the last one counts.
    if (bHover) {
        m_nHoverCtrl = nCtrlId;
        m_idHover = p != nullptr ? p->GetID() : 0;
    }
}

void CDlgPhantlingMain::DrawPortrait(RECT rc, unsigned nCtrlId, const char* pszBackground,
                                     const CPhantling* p, bool bHover, float fScale, int nFlags) {
    // nFlags of 0 is the normal frame drawing. A caller with another value passes the swap test
    // below and is drawn.
    const bool bSide = m_placement.IsSideAOrB(nCtrlId);
    // The swap's animation draws both sides itself.
    if (!m_placement.IsWaiting() && nFlags == 0 && m_placement.GetState() == ANIM_SWAP && bSide)
        return;
    // Kept before the growth below, for faces that must not grow under the cursor.
    const RECT rcPlain = rc;
    const bool bPickedSide = m_placement.IsPicked() && nCtrlId == m_placement.A().nCtrl;
    if (bHover && !m_placement.IsAnimating() && !bPickedSide) {
        // A portrait 100 wide at scale 1.08 gains 8 on each side and becomes 116. A scale of 1.0
        // changes nothing, which keeps slot and cell backgrounds still.
        const int dx = static_cast<int>((fScale - 1.0f) * static_cast<float>(rc.right - rc.left));
        const int dy = static_cast<int>((fScale - 1.0f) * static_cast<float>(rc.bottom - rc.top));
        rc.left -= dx;
        rc.right += dx;
        rc.top -= dy;
        rc.bottom += dy;
    }
    if (pszBackground != nullptr && *pszBackground != '\0')
        CLineupGlide::DrawStretched(CLineupGlide::Picture(pszBackground), rc, 255);
    // Placed after the background, so during a move both places keep their frame while their faces
    // are left out.
    if (!m_placement.IsWaiting() && m_placement.GetState() == ANIM_MOVE && bSide)
        return;
    if (p == nullptr)
        return;
    // In mode 0 the picked portrait is half transparent. A mode other than 0 or 1 draws no face.
    if (m_nMode == 0) {
        uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc,
                                  bPickedSide ? PAINT_HALF_ALPHA : 255);
    } else if (m_nMode == 1) {
        // In mode 1, positions 50 and 60 are drawn faded and at plain size, without growing under
        // the cursor. Others grow and are faded only in the battle grave.
        const int nCode = p->GetPosition();
        if (nCode == 50 || nCode == 60)
            uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rcPlain, PAINT_HALF_ALPHA);
        else
            uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc,
                                      p->IsInBattleGrave() ? PAINT_HALF_ALPHA : 255);
    }
}

void CDlgPhantlingMain::ShowBattleEffectiveness(unsigned nCtrlId, const CPhantling* p) {
    // Accepts null, so the slot and grid code can call it for empty places as well.
    if (p == nullptr || !p->IsTopPet())
        return;
    const RECT rc = phantlingtabs::RectOf(GetCtrl(nCtrlId));
    // The mark starts 14 pixels left of the portrait's right edge, at its top.
    phantlingtabs::DrawControlPicture("Phl_Name_BattleEffectiveness", rc.right - 14, rc.top);
}
