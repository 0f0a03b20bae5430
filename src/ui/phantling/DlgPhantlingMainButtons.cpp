// The line-up window's small buttons on each slot (experience, rank,
// transform), its hover tips, the chat bubbles over the portraits and the
// effects the server's commands play on them.
#include "feature/CaptureCage.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/ChatBubble.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "ui/phantling/PhantlingCharacteristic.h"

#include <algorithm>
#include <cstring>

namespace {

using Main = CDlgPhantlingMain;

// Slots 0 to 8 are the grid cells and 9 is the leader. Slots 10 and 11 are the deputies and 12 is
// the mount, as GetSlotPhantling resolves them.
constexpr int SLOT_OF_LEADER = 9;
constexpr int SLOT_OF_MOUNT = 12;
constexpr std::uint32_t RANK_REFRESH_MS = 100;
constexpr int RANK_QUERY = 1;
constexpr int TRANSFORM_ACTION = 11;
// The highest use count at which the button is still offered. From 5 uses on, RefreshExpButtons
// disables it and the tip says so.
constexpr int EXP_CRYSTAL_MAX = 4;
// A Phantling this many levels above the hero, or more, gets its experience button disabled.
constexpr int EXP_LEVEL_MARGIN = 3;
constexpr std::uint32_t EXP_TIP_LEVEL_MARGIN = 5;
constexpr std::uint32_t TEXT_TRANSFORM_NO_RECORD = 160325;
constexpr std::uint32_t TEXT_EXP_AT_LIMIT = 160470;
constexpr std::uint32_t TEXT_EXP_ABOVE_HERO = 160457;
constexpr std::uint32_t TEXT_EXP_CRYSTAL = 160460;
constexpr std::uint32_t TEXT_EXP_BALL = 160458;
constexpr std::uint32_t TEXT_EXP_USED_UP = 160459;
constexpr std::uint32_t TEXT_PORTRAIT_LEVEL = 250352;
constexpr std::uint32_t TEXT_PORTRAIT_BATTLE = 251250;
constexpr std::uint32_t TEXT_TOP_PLACE = 201668;
constexpr std::uint32_t TEXT_TOP_STARS = 201669;
constexpr std::uint32_t TEXT_ELEMENTS = 250330;
constexpr std::uint32_t TEXT_ELEMENT_FIRST = 250000;
constexpr std::uint32_t TEXT_STAR_HOVER = 200022;
constexpr std::uint32_t TEXT_EXP_BAR_TIP = 170000;
constexpr std::uint32_t TEXT_BLOOD_PACT = 250980;
constexpr std::uint32_t TEXT_PACT_END = 250981;
constexpr DWORD TIP_WHITE = 0xffffffff;
constexpr DWORD TIP_RED = 0xffff0000;
constexpr DWORD TIP_YELLOW = 0xffffff00;
constexpr int TIP_FONT = 14;
constexpr int EXP_TIP_WIDTH = 280;
// Indexed directly by rank tier 1 to 5. The empty first entry keeps the tier usable as index
// without subtracting one.
constexpr const char* kRankPictures[] = {
    "", "PetDA_firstBtn", "PetDA_secondBtn", "PetDA_thirdBtn", "PetDA_fourBtn", "PetDA_queryBtn"};
// Indexed by the size kind in kBubbleRuns, so the order here must follow those kinds. Entry 0 is
// what a bubble index outside the list would get.
constexpr const char* kResumeEffects[] = {"", "metelev_resume_large", "metelev_resume_normal",
                                          "metelev_resume_tiny", "metelev_resume_small"};

} // namespace

// ---- Slots ----

std::uint32_t CDlgPhantlingMain::GetSlotPhantling(int nSlot) const {
    // Resolves a button's slot to the Phantling now standing there. The range test comes first
    // because the slot becomes a table index below; 0 is the answer for an empty or unusable slot.
    if (m_pHost == nullptr || nSlot < 0 || nSlot >= SLOT_AMOUNT)
        return 0;
    std::uint32_t id = 0;
    // The mount has to be tested before the deputies. Slot 12 also lies above the leader's slot
    // and would otherwise index the deputy table at 12 - 9 - 1 = 2. Slot 10 gives deputy entry 0
    // and slot 11 entry 1.
    if (nSlot == SLOT_OF_LEADER)
        id = ShownLeader();
    else if (nSlot == SLOT_OF_MOUNT)
        id = m_pHost->GetMountId();
    else if (nSlot > SLOT_OF_LEADER)
        id = GetPhantlingOfCtrl(kDeputyIds[static_cast<std::size_t>(nSlot - SLOT_OF_LEADER - 1)]);
    else
        id = GetPhantlingOfCtrl(kCellPortraitIds[static_cast<std::size_t>(nSlot)]);
    // The buttons act on the hero's own Phantlings only.
    return g_objHero.GetPhantling(id) != nullptr ? id : 0;
}

// ---- Experience buttons ----

void CDlgPhantlingMain::RefreshExpButtons() {
    // Sets visibility, picture and enabled state of the experience buttons afresh from the present
    // line-up, so it can be called at any time once the dialog is initialised.
    if (!IsInitDone())
        return;
    const std::uint32_t nHeroLevel = g_objHero.GetLevel();
    for (int i = 0; i < SLOT_AMOUNT; ++i) {
        auto* pButton = dynamic_cast<CMyYvButton*>(GetCtrl(kExpIds[static_cast<std::size_t>(i)]));
        // The cast also yields null when the control is missing, so one test covers both a missing
        // control and one of another class.
        if (pButton == nullptr)
            continue;
        // While another player is observed this stays null for each slot, which hides the whole
        // set of buttons.
        const CPhantling* p = IsObserving() ? nullptr : g_objHero.GetPhantling(GetSlotPhantling(i));
        if (p == nullptr) {
            pButton->ShowWindow(0);
            continue;
        }
        // A negative count means the server has not told it yet; 0 and above are real counts.
        const std::int32_t nUsed = p->m_nCrystal;
        if (nUsed < 0) {
            // Until the server tells how many were used, nothing is offered.
            // The window refreshes every frame: each showing asks once.
            if (std::find(m_vecCrystalAsked.begin(), m_vecCrystalAsked.end(), p->GetID()) ==
                m_vecCrystalAsked.end()) {
                // Noted before the query goes out, so later refreshes find the id and do not send
                // the question again while the answer is pending.
                m_vecCrystalAsked.push_back(p->GetID());
                p->QueryCrystal();
            }
            pButton->ShowWindow(0);
            continue;
        }
        pButton->ShowWindow(5);
        // With the uses spent the button stays visible but dead, and this branch leaves before the
        // level tests below could enable it again.
        if (nUsed > EXP_CRYSTAL_MAX) {
            pButton->SetBackGroundAni("Phl_Detail_EcrystalBtn");
            pButton->EnableWindow(false);
            continue;
        }
        // Counts 0 and 1 show the crystal picture, counts 2 to 4 the experience ball.
        pButton->SetBackGroundAni(nUsed >= 2 ? "Phl_Detail_EexpballBtn" : "Phl_Detail_EcrystalBtn");
        // With a hero of level 100, a Phantling of level 103 is refused here. One of level 102
        // still has to be below the hero's pet level limit.
        if (p->GetLevel() >= nHeroLevel + EXP_LEVEL_MARGIN)
            pButton->EnableWindow(false);
        else
            pButton->EnableWindow(static_cast<int>(p->GetLevel()) < g_objHero.GetPetLevelLimit());
    }
}

// Lets callers report a change without caring whether the window is open; a hidden window is left
// alone.
void CDlgPhantlingMain::RefreshExpButtonsIfShown() {
    if (IsWindowVisible())
        RefreshExpButtons();
}

// Does nothing while the hero's cursor item lock is set. The slot is resolved at the click, so the
// ball opens for whoever stands there now.
void CDlgPhantlingMain::OnExpButton(int nSlot) {
    if (g_objHero.GetCursorItemLock())
        return;
    const std::uint32_t id = GetSlotPhantling(nSlot);
    if (id != 0 && m_pHost != nullptr)
        m_pHost->OpenExpBall(id);
}

// Picks one text by testing the level limit first, then the distance to the hero's level, then the
// use count. The first reason that blocks the button is thus the one the player reads.
void CDlgPhantlingMain::ShowExpTip(POINT pt, std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    // The texts receive what is left: with 1 used, the crystal text gets 2 - 1 = 1 and 5 - 1 = 4,
    // and with 3 used the ball text gets 5 - 3 = 2. Texts without arguments go through "%s", so a
    // percent sign in them is not read as a format.
    const std::int32_t d = p->m_nCrystal;
    char szText[512];
    if (static_cast<int>(p->GetLevel()) >= g_objHero.GetPetLevelLimit())
        SafeFormat(szText, uibase::Str(TEXT_EXP_AT_LIMIT), p->GetName());
    else if (p->GetLevel() >= g_objHero.GetLevel() + EXP_TIP_LEVEL_MARGIN)
        SafeFormat(szText, "%s", uibase::Str(TEXT_EXP_ABOVE_HERO));
    else if (d <= 1)
        SafeFormat(szText, uibase::Str(TEXT_EXP_CRYSTAL), p->GetName(), 2 - d, 5 - d);
    else if (d <= EXP_CRYSTAL_MAX)
        SafeFormat(szText, uibase::Str(TEXT_EXP_BALL), p->GetName(), 5 - d);
    else
        SafeFormat(szText, "%s", uibase::Str(TEXT_EXP_USED_UP));
    CTipWnd tip;
    tip.AddBox(pt.x, pt.y, 0x80000000, EXP_TIP_WIDTH, 0, 1);
    tip.AddTextWrap(szText, TIP_WHITE, 0, TIP_FONT);
    tip.Show();
}

// ---- Rank buttons ----

void CDlgPhantlingMain::RefreshRankButtons() {
    // Throttled by its own clock, so it may be called far more often than the buttons are really
    // updated.
    const std::uint32_t dwNow = timeGetTime();
    // Zero marks a clock not yet started. The first call just starts it, and a time of 0 is stored
    // as 1 so that it is not taken for the unstarted state.
    if (m_dwRankRefresh == 0) {
        m_dwRankRefresh = dwNow == 0 ? 1 : dwNow;
        return;
    }
    // The unsigned difference stays right when the millisecond counter wraps: from 0xfffffff0 to
    // 0x60 it gives 0x70, or 112 ms, and the refresh runs.
    if (dwNow - m_dwRankRefresh < RANK_REFRESH_MS)
        return;
    m_dwRankRefresh = dwNow;
    // Counts elapsed refresh periods, including those that end at the next test without touching a
    // button.
    ++m_nRankRefreshes;
    if (!IsInitDone() || IsObserving())
        return;
    for (int i = 0; i < SLOT_AMOUNT; ++i) {
        const CPhantling* p = g_objHero.GetPhantling(GetSlotPhantling(i));
        // A slot without one of the hero's Phantlings is passed over, so its button keeps the
        // state it had. HideRankButtons takes the buttons down regardless of slots.
        if (p == nullptr)
            continue;
        CYvCtrl* pButton = GetCtrl(kRankIds[static_cast<std::size_t>(i)]);
        const int nTier = p->GetBestRankTier();
        // The range test guards the picture index. A tier outside 1 to 5 has no picture, so the
        // button is emptied and hidden.
        if (nTier >= 1 && nTier <= 5) {
            pButton->SetBackGroundAni(kRankPictures[nTier]);
            ShowUnlessObserving(kRankIds[static_cast<std::size_t>(i)]);
        } else {
            pButton->SetBackGroundAni("");
            pButton->ShowWindow(0);
        }
    }
}

// An empty slot resolves to 0 and sends nothing.
void CDlgPhantlingMain::OnRankButton(int nSlot) {
    if (const std::uint32_t id = GetSlotPhantling(nSlot); id != 0)
        QueryRank(id);
}

// Sends the rank question and does not wait for a reply. A message that cannot be built is logged
// and dropped.
void CDlgPhantlingMain::QueryRank(std::uint32_t idPhantling) {
    CMsgPhantlingRank msg;
    if (msg.Create(RANK_QUERY, idPhantling))
        msg.Send();
    else
        LogMsg("Phantling line-up: the rank question for %u could not be built.",
               static_cast<unsigned>(idPhantling));
}

// Needs the rank controls to exist, as the result of GetCtrl is used directly; the same holds for
// HideRankButtons.
void CDlgPhantlingMain::ClearRankButtonTexts() {
    for (unsigned id : kRankIds)
        GetCtrl(id)->SetWindowTextA("");
}

// Removes the picture as well as the button, so showing the control again brings no old tier back.
// RefreshRankButtons sets both anew.
void CDlgPhantlingMain::HideRankButtons() {
    for (unsigned id : kRankIds) {
        GetCtrl(id)->SetBackGroundAni("");
        GetCtrl(id)->ShowWindow(0);
    }
}

// ---- Transform buttons ----

void CDlgPhantlingMain::ShowTransformButtons(bool bShow) {
    // Shows or hides the transform buttons by what their slots hold. Hiding applies to the whole
    // set, showing depends on the slot.
    for (int i = 0; i < TRANSFORM_AMOUNT; ++i) {
        CYvCtrl* pButton = GetCtrl(kTransformIds[static_cast<std::size_t>(i)]);
        const bool bHolds = GetSlotPhantling(i) != 0;
        // From the leader's slot on, an empty slot hides its button at once. For a grid cell with
        // bShow set, an empty slot leaves the button as it is.
        if (i >= SLOT_OF_LEADER)
            pButton->ShowWindow(bShow && bHolds ? 5 : 0);
        else if (!bShow)
            pButton->ShowWindow(0);
        else if (bHolds)
            pButton->ShowWindow(5);
    }
}

void CDlgPhantlingMain::EnableTransformButtons(bool bEnable) {
    for (unsigned id : kTransformIds)
        GetCtrl(id)->EnableWindow(bEnable);
}

// Asks the server to transform the slot's Phantling with the record chosen in the capture cage.
// Nothing happens without a Phantling or a chosen record.
void CDlgPhantlingMain::OnTransform(int nSlot) {
    const CPhantling* p = g_objHero.GetPhantling(GetSlotPhantling(nSlot));
    if (p == nullptr)
        return;
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    const std::uint32_t idRecord = cage.GetCurRecordId();
    if (idRecord == 0)
        return;
    // The chosen id can outlive its record. The player is then told, and the dialog is switched
    // instead of sending a request for a record that is gone.
    if (!cage.HasRecord(idRecord)) {
        ShowSystemTextById(TEXT_TRANSFORM_NO_RECORD);
        if (m_pHost != nullptr)
            m_pHost->ShowDialog(0);
        return;
    }
    // Disabled before the message goes out, so a second click cannot send the same transform
    // again.
    EnableTransformButtons(false);
    CMsgPhantlingRefine msg;
    if (msg.Create(TRANSFORM_ACTION, p->GetID(), idRecord))
        msg.Send();
    else
        LogMsg("Phantling line-up: the transform of %u could not be built.",
               static_cast<unsigned>(p->GetID()));
    // Builds the level with its progress as a fraction: level 80 with 250 of 1000 experience gives
    // 80.25. A need of 0 counts as no progress, which avoids a division by zero.
    const std::uint64_t u64Need = p->GetLevelUpExp();
    const float fLevel = static_cast<float>(
        p->GetLevel() +
        (u64Need != 0 ? static_cast<double>(p->GetExp()) / static_cast<double>(u64Need) : 0.0));
    std::uint32_t dwBits = 0;
    // The setter takes the float's bit pattern, not a rounded number, so 80.25 is passed as
    // 0x42a08000. memcpy copies the bits without breaking the aliasing rules that a pointer cast
    // would.
    std::memcpy(&dwBits, &fLevel, sizeof(dwBits));
    g_objHero.SetTransformLevel(dwBits);
}

// ---- Tips ----

std::string CDlgPhantlingMain::ElementName(std::uint32_t dwElement) {
    // The value packs the element in the ten-thousands and an amount in the rest: 20035 is element
    // 2 and takes text 250001. An element outside 1 to 5 or an amount of 0 gives an empty name.
    const std::uint32_t nElement = dwElement / 10000;
    if (nElement < 1 || nElement > 5 || dwElement % 10000 == 0)
        return {};
    const char* psz = uibase::Str(TEXT_ELEMENT_FIRST + nElement - 1);
    // Four bytes are two double-byte characters; a lead byte at the end
    // would split one.
    int nLength = 0;
    while (nLength < 4 && psz[nLength] != '\0') {
        const int nStep = CMyBitmap::IsDBCSLeadByte(psz, nLength) ? 2 : 1;
        // Stops before a character that would pass the fourth byte, or whose second byte is the
        // terminator. One single-byte and two double-byte characters are therefore cut after 3
        // bytes, not 4.
        if (nLength + nStep > 4 || (nStep == 2 && psz[nLength + 1] == '\0'))
            break;
        nLength += nStep;
    }
    return std::string(psz, static_cast<std::size_t>(nLength));
}

// Adds one line of text for each entry, in the given order and colour, without wrapping.
void CDlgPhantlingMain::ShowTip(int x, int y, int nWidth,
                                const std::vector<std::pair<std::string, DWORD>>& lines) {
    CTipWnd tip;
    tip.AddBox(x, y, 0x80000000, nWidth, 0, 1);
    for (const auto& [text, colour] : lines)
        tip.AddText(text.c_str(), colour, 0, TIP_FONT);
    tip.Show();
}

// Relies on the hover fields that drawing filled earlier in the same frame, so it has to run after
// the portraits.
void CDlgPhantlingMain::ShowFlyTip() {
    ShowPhantlingTip();
    for (int i = 0; i < SLOT_AMOUNT; ++i) {
        const unsigned id = kExpIds[static_cast<std::size_t>(i)];
        // The first experience button under the cursor wins, and the return keeps the portrait tip
        // from covering its tip.
        if (CursorOver(id)) {
            const RECT rc = phantlingtabs::RectOf(GetCtrl(id));
            ShowExpTip(POINT{rc.left, rc.bottom}, GetSlotPhantling(i));
            return;
        }
    }
    // The leader is left out here, and no portrait tip appears while portraits are moving.
    if (m_nHoverCtrl != 0 && m_idHover != 0 && m_idHover != ShownLeader() && !IsAnimating())
        ShowPortraitTip();
}

// Shows the detailed tip beside the window. For an observed player it first requests details not
// yet received.
void CDlgPhantlingMain::ShowPhantlingTip() {
    if (m_nHoverCtrl == 0 || m_idHover == 0)
        return;
    // Just the last id asked is remembered. Moving to another Phantling without details and back
    // again sends the question once more if the answer has not come.
    if (IsObserving() && !g_objHero.IsObservedPhantlingDetailed(m_idHover) &&
        m_idDetailAsked != m_idHover && m_pHost != nullptr) {
        // Asked once per Phantling hovered: the answer fills the details.
        m_idDetailAsked = m_idHover;
        CMsgObserve msg;
        if (msg.Create(OBSERVE_PHANTLING_DETAIL, m_pHost->GetObservedRole(), m_idHover))
            msg.Send();
    }
    const CPhantling* p = LookUp(m_idHover);
    if (p == nullptr)
        return;
    RECT rcWindow{};
    GetWindowRect(rcWindow);
    CPhantlingTip::ShowBeside(p, rcWindow);
}

// Collects the lines first and measures them afterwards, because the box's position depends on its
// size.
void CDlgPhantlingMain::ShowPortraitTip() {
    const CPhantling* p = LookUp(m_idHover);
    if (p == nullptr)
        return;
    std::vector<std::pair<std::string, DWORD>> lines;
    lines.emplace_back(p->GetName(), TIP_WHITE);
    // Starts empty, so a Phantling in the battle grave gets a blank second line instead of score
    // and level.
    char sz[256] = "";
    if (!p->IsInBattleGrave())
        SafeFormat(sz, uibase::Str(TEXT_PORTRAIT_LEVEL), p->GetScore() / 100, p->GetLevel());
    lines.emplace_back(sz, TIP_WHITE);
    if (PhantlingHost().IsBattleActive())
        lines.emplace_back(uibase::Str(TEXT_PORTRAIT_BATTLE), TIP_RED);
    // A place of 0 means no ranking, and both yellow lines are then left out.
    std::uint32_t nStars = 0;
    if (const int nPlace = p->GetTopPetPos(&nStars); nPlace != 0) {
        SafeFormat(sz, uibase::Str(TEXT_TOP_PLACE), nPlace);
        lines.emplace_back(sz, TIP_YELLOW);
        SafeFormat(sz, uibase::Str(TEXT_TOP_STARS), nStars);
        lines.emplace_back(sz, TIP_YELLOW);
    }
    std::size_t nLongest = 0;
    for (const auto& line : lines)
        nLongest = std::max(nLongest, line.first.size());
    // Size is estimated from byte counts: a byte is half a font height wide, so a double-byte
    // character takes a full one. A longest line of 20 bytes gives 140 pixels, and three lines
    // give (3 + 1) * 14 = 56.
    const int nFont = TIP_FONT / 2;
    const int w = static_cast<int>(nLongest) * nFont;
    const int h = static_cast<int>(lines.size() + 1) * TIP_FONT;
    const RECT rc = phantlingtabs::RectOf(GetCtrl(m_nHoverCtrl));
    int nScreenW = 0;
    int nScreenH = 0;
    CMyBitmap::GetScreenSize(nScreenW, nScreenH);
    int x = (rc.left + rc.right) / 2 - w / 2;
    int y = rc.bottom + 2;
    // The upper bound is applied before the lower one, so a tip larger than the screen starts at 0
    // and keeps its beginning visible. On a screen 1024 wide, a tip of 140 starts at 884 at most.
    x = std::max(0, std::min(x, nScreenW - w));
    y = std::max(0, std::min(y, nScreenH - h));
    ShowTip(x - 2, y - 2, w, lines);
}

// Called after the dialog has drawn its controls, so the leader's tips lie above them.
void CDlgPhantlingMain::ShowFrontOfDialog() {
    const CPhantling* pLeader = LookUp(ShownLeader());
    if (pLeader != nullptr && m_nPage != PAGE_COMMANDER)
        ShowLeaderTips(*pLeader);
}

void CDlgPhantlingMain::ShowLeaderTips(const CPhantling& leader) {
    constexpr std::uint32_t FLAG_ELEMENTS_KNOWN = 0x20;
    // The element values are used just when the leader's flags say they are known.
    if ((leader.GetFlags() & FLAG_ELEMENTS_KNOWN) != 0 && CursorOver(IDC_ELEMENT)) {
        const std::string first = ElementName(leader.GetElement(0));
        const std::string second = ElementName(leader.GetElement(1));
        char szLine[256];
        // The names are arguments: a name never acts as a format.
        SafeFormat(szLine, uibase::Str(TEXT_ELEMENTS), first.c_str(), second.c_str());
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_ELEMENT));
        const int nFont = CMyBitmap::GetFontSize();
        const int w = static_cast<int>(std::strlen(szLine)) * (nFont / 2);
        // The strip ends at the control's vertical middle and reaches one font height up from
        // there.
        const int yBottom = (rc.top + rc.bottom) / 2;
        CMyBitmap::ShowBlock(rc.left, yBottom - nFont, rc.left + w, yBottom, 0x80000000);
        CMyBitmap::ShowString(rc.left, yBottom - nFont, 0xffffffff, szLine, nullptr, 0, 0,
                              RENDER_TEXT_SIMPLE, 0xff000000);
    }
    char sz[256];
    // Set again in each call, so the control's tip follows the score and a change of leader.
    SafeFormat(sz, uibase::Str(TEXT_STAR_HOVER), leader.GetScore());
    GetCtrl(IDC_LEADER_STAR)->SetTipShow(sz, -1, 0);
    if (CursorOver(IDC_EXP_BAR)) {
        // 250 of 1000 gives 25.0. A need of 0 shows 0 percent instead of dividing by zero.
        const std::uint64_t u64Need = leader.GetLevelUpExp();
        const double fPercent = u64Need != 0 ? static_cast<double>(leader.GetExp()) * 100.0 /
                                                   static_cast<double>(u64Need)
                                             : 0.0;
        const RECT rc = phantlingtabs::RectOf(&m_prgExp);
        char szPercent[64];
        char szAmounts[96];
        SafeFormat(szPercent, uibase::Str(TEXT_EXP_BAR_TIP), fPercent);
        std::snprintf(szAmounts, sizeof(szAmounts), "%llu/%llu",
                      static_cast<unsigned long long>(leader.GetExp()),
                      static_cast<unsigned long long>(u64Need));
        ShowTip(rc.left, rc.top, 0, {{szPercent, TIP_WHITE}, {szAmounts, TIP_WHITE}});
    }
    const int nFont = CMyBitmap::GetFontSize();
    if (CursorOver(IDC_BLOOD_PACT)) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_BLOOD_PACT));
        // Placed one font height above the control.
        ShowTip(rc.left, rc.top - nFont, 0, {{uibase::Str(TEXT_BLOOD_PACT), TIP_WHITE}});
    }
    if (CursorOver(IDC_BLOOD_PACT_END)) {
        // The pact's three values: one word and two bytes.
        char szLine[256];
        // The masks cut the stored values to 16, 8 and 8 bits, so 0x12345 in the first is shown as
        // 0x2345. If formatting fails the line is blanked, which keeps a half-written text off the
        // screen.
        if (SafeFormat(szLine, uibase::Str(TEXT_PACT_END), leader.GetShownName(),
                       static_cast<unsigned>(leader.m_nInfoWordA & 0xffffu),
                       static_cast<unsigned>(leader.m_nInfoWordB & 0xffu),
                       static_cast<unsigned>(leader.m_nInfoWordC & 0xffu)) < 0)
            szLine[0] = '\0';
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_BLOOD_PACT_END));
        ShowTip(rc.left, rc.top - nFont, 0, {{szLine, TIP_WHITE}});
    }
}

// ---- Chat bubbles ----

namespace {

// The bubbles run through the leader, the deputies, the advisors, the grid,
// the three rows and the mount; each run's portraits have one size kind
// (1 large, 2 normal, 3 tiny, 4 small).
struct SBubbleRun {
    CLineupSlots::Area area;
    int nAmount;
    // Selects the entry of kResumeEffects whose size fits the portraits of this run.
    int nKind;
};
// The order fixes the bubble indexes: 0 is the leader, 1 the first deputy, and so on. m_bubbles is
// stored by this index, so reordering the runs moves bubbles to other portraits.
constexpr SBubbleRun kBubbleRuns[] = {
    {CLineupSlots::Area::Leader, 1, 1},
    {CLineupSlots::Area::Deputy, static_cast<int>(Main::kDeputyIds.size()), 3},
    {CLineupSlots::Area::Advisor, static_cast<int>(Main::kAdvisorIds.size()), 4},
    {CLineupSlots::Area::Cell, static_cast<int>(Main::kCellPortraitIds.size()), 2},
    {CLineupSlots::Area::Row1, static_cast<int>(Main::kRow1Ids.size()), 4},
    {CLineupSlots::Area::Row2, static_cast<int>(Main::kRow2Ids.size()), 4},
    {CLineupSlots::Area::Row3, static_cast<int>(Main::kRow3Ids.size()), 4},
    {CLineupSlots::Area::Mount, 1, 4},
};

// Changing the length of a portrait table without BUBBLE_AMOUNT stops the build here, before an
// index could run past m_bubbles.
static_assert(
    [] {
        int n = 0;
        for (const SBubbleRun& run : kBubbleRuns)
            n += run.nAmount;
        return n;
    }() == Main::BUBBLE_AMOUNT,
    "every bubble has a portrait");

// The run of a bubble index and the index within it; null outside the list.
const SBubbleRun* BubbleRun(int nIndex, int* pnInRun) {
    if (nIndex < 0)
        return nullptr;
    // Walks the runs, taking off the length of each one passed. Index 1 is not below the leader's
    // length of 1, becomes 0 and lands on the first deputy. When null is returned, pnInRun has not
    // been written.
    for (const SBubbleRun& run : kBubbleRuns) {
        if (nIndex < run.nAmount) {
            *pnInRun = nIndex;
            return &run;
        }
        nIndex -= run.nAmount;
    }
    return nullptr;
}

} // namespace

// Returns control id 0 for an index outside the runs.
unsigned CDlgPhantlingMain::GetBubblePortrait(int nIndex) {
    int nInRun = 0;
    const SBubbleRun* pRun = BubbleRun(nIndex, &nInRun);
    return pRun != nullptr ? CLineupSlots::PortraitOf({pRun->area, nInRun}) : 0;
}

int CDlgPhantlingMain::GetBubblePortraitKind(int nIndex) {
    int nInRun = 0;
    const SBubbleRun* pRun = BubbleRun(nIndex, &nInRun);
    return pRun != nullptr ? pRun->nKind : 0;
}

// Creates the bubble at its first use and keeps it in m_bubbles, which owns it; callers must not
// delete the pointer. Null before the dialog is initialised or for an index out of range.
CChatBubble* CDlgPhantlingMain::GetBubble(int nIndex) {
    if (nIndex < 0 || nIndex >= BUBBLE_AMOUNT || !IsInitDone())
        return nullptr;
    auto& p = m_bubbles[static_cast<std::size_t>(nIndex)];
    if (!p)
        p = std::make_unique<CChatBubble>();
    return p.get();
}

// Id 0 is refused because empty portraits also report 0 and would match it.
void CDlgPhantlingMain::AddBubbleText(std::uint32_t idPhantling, const char* pszText) {
    if (pszText == nullptr || idPhantling == 0)
        return;
    for (int i = 0; i < BUBBLE_AMOUNT; ++i)
        if (GetPhantlingOfCtrl(GetBubblePortrait(i)) == idPhantling) {
            if (CChatBubble* pBubble = GetBubble(i))
                pBubble->AddText(pszText);
            // The first portrait in bubble order that shows the Phantling takes the text, so a
            // second one does not repeat it.
            return;
        }
}

void CDlgPhantlingMain::ShowBubbles() {
    if (!IsInitDone())
        return;
    for (int i = 0; i < BUBBLE_AMOUNT; ++i) {
        // Reads the store directly instead of calling GetBubble, which would create a bubble for
        // each portrait just to find it empty.
        const auto& p = m_bubbles[static_cast<std::size_t>(i)];
        if (!p || p->IsEmpty())
            continue;
        const RECT rc = phantlingtabs::RectOf(GetCtrl(GetBubblePortrait(i)));
        // Anchored to the portrait's horizontal middle, 100 pixels below its top. It is computed
        // from the control's present place, so bubbles follow moved portraits.
        p->Show((rc.left + rc.right) / 2, rc.top + 100, 0);
    }
}

void CDlgPhantlingMain::ClearBubbles() {
    for (int i = 0; i < BUBBLE_AMOUNT; ++i) {
        const auto& p = m_bubbles[static_cast<std::size_t>(i)];
        // Clears just the bubbles whose portrait holds a Phantling at the moment. The objects stay
        // in place for reuse.
        if (p && GetPhantlingOfCtrl(GetBubblePortrait(i)) != 0)
            p->Clear();
    }
}

// ---- Effects ----

void CDlgPhantlingMain::AddResumed(std::uint32_t idPhantling) {
    // Accepts Phantlings the hero has and owns. Their ids wait in m_vecResumed without duplicates,
    // so one resumed while the window is hidden can still get its effect later.
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr || p->GetOwnerId() != g_objHero.GetID())
        return;
    if (std::find(m_vecResumed.begin(), m_vecResumed.end(), idPhantling) == m_vecResumed.end())
        m_vecResumed.push_back(idPhantling);
    if (IsWindowVisible())
        ShowResumeEffects();
}

// Plays the waiting effects and takes them off the list. An id without a portrait stays waiting
// for a later call.
void CDlgPhantlingMain::ShowResumeEffects() {
    if (!IsInitDone())
        return;
    for (int i = 0; i < BUBBLE_AMOUNT; ++i) {
        auto* pImage = dynamic_cast<CMyYvImage*>(GetCtrl(GetBubblePortrait(i)));
        if (pImage == nullptr)
            continue;
        const char* pszEffect = kResumeEffects[GetBubblePortraitKind(i)];
        const std::uint32_t id = GetPhantlingOfCtrl(GetBubblePortrait(i));
        const auto it = std::find(m_vecResumed.begin(), m_vecResumed.end(), id);
        if (id != 0 && it != m_vecResumed.end()) {
            // Erased as it is used, so the effect starts at one portrait and is not started again
            // by the next call.
            m_vecResumed.erase(it);
            pImage->AddEffect(pszEffect);
        } else {
            // Portraits with nothing waiting lose the effect, so a later call also ends those an
            // earlier one began.
            pImage->DeleteEffect(pszEffect);
        }
    }
}

// Unlike the resume effects, nothing is queued here: an effect that arrives while the window is
// hidden is dropped.
void CDlgPhantlingMain::PlayPortraitEffect(std::uint32_t idPhantling, const char* pszEffect) {
    if (!IsWindowVisible() || pszEffect == nullptr || *pszEffect == '\0')
        return;
    if (auto* p = dynamic_cast<CMyYvImage*>(GetCtrl(GetCtrlOfPhantling(idPhantling))))
        p->AddEffect(pszEffect);
}

void CDlgPhantlingMain::ResetPortraits() {
    // The placement drops its control references along with the pictures, so it does not keep
    // sides that refer to emptied portraits.
    m_placement.ForgetControls();
    auto clear = [this](unsigned id) {
        if (auto* p = dynamic_cast<CMyYvImage*>(GetCtrl(id)))
            p->ClearPicture();
    };
    // The list holds pointers to whole tables, so the tables in it must share one array type. The
    // remaining ones are cleared by separate calls.
    for (const auto* pTable :
         {&kCellPortraitIds, &kCellBgIds, &kCellStarIds, &kRow1Ids, &kRow2Ids, &kRow3Ids})
        std::for_each(pTable->begin(), pTable->end(), clear);
    std::for_each(kDeputyIds.begin(), kDeputyIds.end(), clear);
    std::for_each(kAdvisorIds.begin(), kAdvisorIds.end(), clear);
    std::for_each(kTopPictureIds.begin(), kTopPictureIds.end(), clear);
    std::for_each(kTopStarIds.begin(), kTopStarIds.end(), clear);
}
