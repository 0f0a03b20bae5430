/*
 * Shows the fallen fighters of one side of the battle as pages of nine slots, and lets one be
 * viewed or chosen as a target. The hero's battle grave owns the records; the window keeps only
 * the side and the page, and reads entries afresh through Entry and PageRange. ShowSide and the
 * page buttons change those two values and call Refresh, which clears the slots and refills them
 * with FillSlot. Show adds the marks, the hover effect and the tip on top. Clicks reach OnView or
 * OnFace through WindowProc, and an accepted target leaves as a command to the main dialog.
 */
#include "ui/phantling/DlgPetSelect.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace {

// Index i means the same slot in all seven tables. The control ids are not evenly spaced (the
// levels run 1556, 1557, 1558, 1560), so they must be looked up here and cannot be computed from
// the first one.
constexpr unsigned kSelectViewIds[CDlgPetSelect::SLOTS] = {3452, 3453, 3454, 3455, 3456,
                                                           3457, 3458, 3459, 3460};
constexpr unsigned kSelectFaceIds[CDlgPetSelect::SLOTS] = {2855, 2856, 2857, 2858, 2859,
                                                           2860, 2861, 2862, 2863};
constexpr unsigned kSelectLevelIds[CDlgPetSelect::SLOTS] = {1556, 1557, 1558, 1560, 1562,
                                                            1564, 1566, 1568, 1570};
constexpr unsigned kSelectStarsIds[CDlgPetSelect::SLOTS] = {3451, 1762, 1763, 1764, 1765,
                                                            1766, 1767, 1768, 1769};
constexpr unsigned kSelectPowerIds[CDlgPetSelect::SLOTS] = {3439, 3440, 3441, 3442, 3443,
                                                            3444, 3445, 3446, 3447};
constexpr unsigned kSelectCaptionIds[CDlgPetSelect::SLOTS] = {3461, 3462, 3463, 3464, 3465,
                                                              3466, 3467, 3468, 3469};
constexpr unsigned kSelectNameIds[CDlgPetSelect::SLOTS] = {1554, 1555, 1559, 1561, 1563,
                                                           1565, 1567, 1569, 1571};

constexpr std::uint32_t kSelectTextLevel = 251200;
constexpr std::uint32_t kSelectTextMark = 251305;
constexpr std::uint32_t kSelectTextKind3 = 251335;
constexpr std::uint32_t kSelectTextEnemy = 251336;
constexpr std::uint32_t kSelectTextMarked = 251337;
constexpr std::uint32_t kSelectTextNotKind3 = 251338;
constexpr const char* kSelectHoverEffect = "selectPet01";
constexpr DWORD kSelectMarkColour = 0xffff0000;
constexpr DWORD kSelectMarkOutline = 0xff000000;
constexpr int kSelectPhantlingPicture = 3;
constexpr int kSelectPlayerPicture = 2;
constexpr int kSelectNormalMouse = 1;
// A Phantling of kind 3: its type id / 100000.
constexpr std::uint32_t kSelectKind3 = 3;

void SelectRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
}

// Of the roles only the hero knows its power value; another player's is 0.
std::uint64_t SelectPowerValue(const CPlayer& role) {
    // A negative power must be caught before the cast below, which would turn -1 into the largest
    // 64-bit number.
    if (role.GetID() != g_objHero.GetID() || g_objHero.GetBattlePower() < 0)
        return 0;
    return static_cast<std::uint64_t>(g_objHero.GetBattlePower());
}

// The integer division keeps the leading digits, so types 300000 to 399999 count as kind 3.
bool SelectIsKind3(const CPhantling& p) {
    return p.GetType() / 100000 == kSelectKind3;
}

} // namespace

unsigned CDlgPetSelect::FaceId(int i) {
    return kSelectFaceIds[i];
}
unsigned CDlgPetSelect::ViewId(int i) {
    return kSelectViewIds[i];
}

// Only arms the pick; it neither opens the window nor changes the side. OnHidden disarms it, so it
// has to be called again for each new pick.
void CDlgPetSelect::EnableSelect(int nPickKind) {
    m_bPickMode = true;
    m_nPickKind = nPickKind;
}

void CDlgPetSelect::PreSetParam() {
    for (SSlot& s : m_slots)
        s.face.InitPicture(nullptr, kSelectPhantlingPicture, 0, 0);
}

void CDlgPetSelect::DoDataExchange() {
    for (int i = 0; i < SLOTS; ++i) {
        SSlot& s = m_slots[static_cast<std::size_t>(i)];
        DDX_Control(kSelectViewIds[i], s.view);
        DDX_Control(kSelectFaceIds[i], s.face);
        DDX_Control(kSelectLevelIds[i], s.level);
        DDX_Control(kSelectStarsIds[i], s.stars);
        DDX_Control(kSelectPowerIds[i], s.power);
        DDX_Control(kSelectCaptionIds[i], s.caption);
        DDX_Control(kSelectNameIds[i], s.name);
    }
    DDX_Control(IDC_OUR_SIDE, m_chkOurSide);
    DDX_Control(IDC_ENEMY_SIDE, m_chkEnemySide);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_PAGE, m_staPage);
}

void CDlgPetSelect::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_OUR_SIDE, [this] { OnOurSide(); });
    PushMsgMap(WM_COMMAND, IDC_ENEMY_SIDE, [this] { OnEnemySide(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
}

int CDlgPetSelect::OnInitDialog() {
    SetUpOnce();
    for (SSlot& s : m_slots)
        AddShown(s.view, s.face, s.level, s.stars, s.power, s.caption, s.name);
    AddShown(m_chkOurSide, m_chkEnemySide, m_btnPrev, m_btnNext, m_frame, m_staPage);
    return 1;
}

void CDlgPetSelect::OnShown() {
    ShowSide(true);
}

// Removes the hover effect while m_pHovered still names its face, and ends the pick mode so that a
// later opening for viewing cannot choose a target.
void CDlgPetSelect::OnHidden() {
    ClearHover();
    m_bPickMode = false;
}

LRESULT CDlgPetSelect::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only notifications with code 0, which is a plain click, are matched with the slots. The
    // message still goes on to the base class, which serves the buttons of MessageMap.
    if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
        const unsigned nId = LOWORD(wParam);
        for (int i = 0; i < SLOTS; ++i) {
            if (nId == kSelectViewIds[i]) {
                OnView(i);
                break;
            }
            if (nId == kSelectFaceIds[i]) {
                OnFace(i);
                break;
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgPetSelect::PreTranslateMessage(MSG* pMsg) {
    // The mouse mode is set back to normal on each move that passes through here; the message
    // itself is not consumed.
    if (pMsg != nullptr && pMsg->message == WM_MOUSEMOVE)
        if (IUiMainDlg* pMain = UiMainDlg())
            pMain->ChangeMouseMode(kSelectNormalMouse);
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgPetSelect::OnOurSide() {
    ShowSide(true);
}

void CDlgPetSelect::OnEnemySide() {
    ShowSide(false);
}

// Side and page must be set before Refresh, which reads both. The page returns to 0 because a page
// number of one side means nothing on the other.
void CDlgPetSelect::ShowSide(bool bOwn) {
    m_bOwnSide = bOwn;
    m_nPage = 0;
    m_chkOurSide.SetChecked(bOwn);
    m_chkEnemySide.SetChecked(!bOwn);
    Refresh();
}

void CDlgPetSelect::OnPrevPage() {
    if (m_nPage == 0)
        return;
    --m_nPage;
    Refresh();
}

// There is no upper check here because Refresh pulls the page back: with three pages, a step from
// index 2 to 3 ends at 2 again.
void CDlgPetSelect::OnNextPage() {
    ++m_nPage;
    Refresh();
}

// nIndex counts over the whole side, not the page, so callers add the page offset first. Without a
// battle grave the result is an empty entry, which the callers pass over by its kind and pointer.
CBattleGrave::SEntry CDlgPetSelect::Entry(int nIndex) const {
    const CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    if (pGrave == nullptr)
        return {};
    return m_bOwnSide ? pGrave->GetLeft(nIndex) : pGrave->GetRight(nIndex);
}

// The entry holds only an id for a player, so the role is looked up each time. It can be null even
// for a player entry, and callers must check.
CPlayer* CDlgPetSelect::EntryPlayer(const CBattleGrave::SEntry& entry) {
    if (entry.nKind != GRAVE_KIND_ROLE || entry.id == 0)
        return nullptr;
    return g_objPlayerSet.GetPlayer(entry.id, 1);
}

// Gives the half-open index range of the current page. With 20 entries, page 1 is 9 to 18 and page
// 2 is 18 to 20; a page past the end gives an empty range at 20. Show relies on this when the side
// has shrunk since the last Refresh.
CDlgPetSelect::SPageRange CDlgPetSelect::PageRange() const {
    const CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    const int n = pGrave == nullptr ? 0
                  : m_bOwnSide      ? pGrave->GetLeftAmount()
                                    : pGrave->GetRightAmount();
    SPageRange range;
    // Widened before the multiplication so that a very large page number cannot wrap around.
    const long long nFirst = static_cast<long long>(m_nPage) * SLOTS;
    range.nFirst = nFirst < n ? static_cast<int>(nFirst) : n;
    range.nEnd = n - range.nFirst <= SLOTS ? n : range.nFirst + SLOTS;
    return range;
}

void CDlgPetSelect::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // All nine slots are emptied first, because a short last page fills only some of them and the
    // rest would keep the previous page's content.
    for (SSlot& s : m_slots) {
        s.face.ClearPicture();
        for (CMyYvStatic* p : {&s.level, &s.stars, &s.power, &s.name})
            p->SetWindowTextA("");
        s.view.ShowWindow(0);
    }
    const CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    const int n = pGrave == nullptr ? 0
                  : m_bOwnSide      ? pGrave->GetLeftAmount()
                                    : pGrave->GetRightAmount();
    // Rounds up, with at least one page: 18 entries give 17 / 9 + 1 = 2 pages, 19 give 3, and an
    // empty side still counts as one.
    const unsigned nPages = n > 0 ? static_cast<unsigned>((n - 1) / SLOTS + 1) : 1u;
    // The clamp must come before the page text and PageRange, which both use the corrected number.
    if (m_nPage >= nPages)
        m_nPage = nPages - 1;
    const int nPage = static_cast<int>(m_nPage);
    uibase::EnablePageButtons(m_btnPrev, m_btnNext, nPage, static_cast<int>(nPages));
    uibase::WritePageText(m_staPage, nPage, static_cast<int>(nPages));
    const SPageRange range = PageRange();
    for (int i = range.nFirst; i < range.nEnd; ++i)
        FillSlot(i - range.nFirst, Entry(i));
}

// Fills slot i of the page, not entry i of the side. An entry that is neither a usable Phantling
// nor a player that can be found leaves the slot blank, as Refresh cleared it.
void CDlgPetSelect::FillSlot(int i, const CBattleGrave::SEntry& entry) {
    SSlot& s = m_slots[static_cast<std::size_t>(i)];
    char sz[128];
    if (entry.nKind == GRAVE_KIND_PHANTLING && entry.pPhantling != nullptr) {
        const CPhantling& p = *entry.pPhantling;
        std::snprintf(sz, sizeof sz, "%u", p.GetFace());
        s.face.SetPicture(sz, 0, false, kSelectPhantlingPicture);
        s.face.SetFrame(1);
        SafeFormat(sz, CHero::DataSetText(kSelectTextLevel), p.GetLevel());
        s.level.SetWindowTextA(sz);
        // "%u★": the star as its GBK bytes.
        std::snprintf(sz, sizeof sz, "%u\xa1\xef", p.GetScore() / 100);
        s.stars.SetWindowTextA(sz);
        // The power label of a Phantling shows its star number.
        std::snprintf(sz, sizeof sz, "%u",
                      static_cast<unsigned>(static_cast<std::uint16_t>(p.GetStars())));
        s.power.SetWindowTextA(sz);
        s.name.SetWindowTextA(p.GetShownName());
        // Refresh hid the view button, and only a Phantling brings it back, since OnView opens
        // nothing else.
        s.view.ShowWindow(5);
        return;
    }
    // The star label shows the power divided by 100 with the fraction dropped, so 1234 becomes 12;
    // for any player but the hero both numbers are 0.
    if (const CPlayer* pRole = EntryPlayer(entry)) {
        std::snprintf(sz, sizeof sz, "%u",
                      static_cast<unsigned>(static_cast<std::uint16_t>(pRole->GetFace())));
        s.face.SetPicture(sz, 0, false, kSelectPlayerPicture);
        s.face.SetFrame(1);
        SafeFormat(sz, CHero::DataSetText(kSelectTextLevel), pRole->GetLevel());
        s.level.SetWindowTextA(sz);
        const std::uint64_t u64Power = SelectPowerValue(*pRole);
        std::snprintf(sz, sizeof sz, "%" PRIu64 "\xa1\xef", u64Power / 100);
        s.stars.SetWindowTextA(sz);
        std::snprintf(sz, sizeof sz, "%" PRIu64, u64Power);
        s.power.SetWindowTextA(sz);
        s.name.SetWindowTextA(pRole->GetName());
    }
}

int CDlgPetSelect::Show() {
    const int r = CMyYvDialog::Show();
    if (!IsWindowVisible())
        return r;
    // The range is worked out again for each drawing, so the slot of an entry is its index minus
    // nFirst, just as in Refresh.
    const SPageRange range = PageRange();
    for (int i = range.nFirst; i < range.nEnd; ++i) {
        // The mark goes on entries whose nValue is 1, the same ones PickTargetKind0 refuses.
        if (Entry(i).nValue != 1)
            continue;
        RECT rc{};
        m_slots[static_cast<std::size_t>(i - range.nFirst)].face.GetWindowRect(rc);
        CMyBitmap::ShowString(rc.left, rc.top, kSelectMarkColour,
                              CHero::DataSetText(kSelectTextMark), nullptr, 0, 0,
                              RENDER_TEXT_SIMPLE, kSelectMarkOutline);
    }
    const POINT pt = uibase::CursorPos();
    bool bHovered = false;
    for (int i = range.nFirst; i < range.nEnd; ++i) {
        const CBattleGrave::SEntry entry = Entry(i);
        CMyYvImage& face = m_slots[static_cast<std::size_t>(i - range.nFirst)].face;
        if (!face.PtInWindow(pt))
            continue;
        // A Phantling under the cursor gets the effect and the tip, then ends the method at once,
        // so the ClearHover below is not reached. One with type 0 gets neither.
        if (entry.nKind == GRAVE_KIND_PHANTLING && entry.pPhantling != nullptr &&
            entry.pPhantling->GetType() != 0) {
            MoveHover(&face);
            RECT rc{};
            face.GetWindowRect(rc);
            CPhantlingTip().Show(entry.pPhantling, rc.left, rc.top, false);
            return r;
        }
        if (EntryPlayer(entry) != nullptr) {
            MoveHover(&face);
            bHovered = true;
        }
    }
    // Reached when no Phantling took the hover; without a player's face under the cursor the old
    // effect has to go.
    if (!bHovered)
        ClearHover();
    return r;
}

// Keeps at most one face lit. The early return matters because Show calls this on each drawing,
// and the effect would otherwise be removed and added again each time.
void CDlgPetSelect::MoveHover(CMyYvImage* pFace) {
    if (m_pHovered == pFace)
        return;
    if (m_pHovered != nullptr)
        m_pHovered->DeleteFgEffect(kSelectHoverEffect);
    m_pHovered = pFace;
    m_pHovered->AddFgEffect(kSelectHoverEffect);
}

void CDlgPetSelect::ClearHover() {
    if (m_pHovered == nullptr)
        return;
    m_pHovered->DeleteFgEffect(kSelectHoverEffect);
    m_pHovered = nullptr;
}

// The slot number is turned into an index of the whole side: slot 4 on page 2 is entry 2 * 9 + 4 =
// 22.
void CDlgPetSelect::OnView(int i) {
    const CBattleGrave::SEntry entry = Entry(static_cast<int>(m_nPage) * SLOTS + i);
    if (entry.nKind != GRAVE_KIND_PHANTLING || entry.pPhantling == nullptr)
        return;
    CDlgPhantlingHost* pHost = m_pHost;
    if (pHost == nullptr)
        return;
    // The host shows the observed list: a copy, since the grave keeps its
    // records and deletes them with the battle.
    g_objHero.ClearObservedPhantlings(false);
    pHost->SetObserveFlags(true, true, true);
    auto pCopy = std::make_unique<CPhantling>();
    pCopy->CopyFrom(*entry.pPhantling);
    // The plain pointer is taken before the move, which leaves pCopy empty. The hero's observed
    // list owns the copy from then on.
    const CPhantling* pShown = pCopy.get();
    g_objHero.AddObservedPhantling(std::move(pCopy));
    pHost->ClearEditLineup();
    pHost->ShowObservedPhantling(pShown);
    pHost->ShowDialog(5);
}

// Outside pick mode a click on a face does nothing. In pick mode an enemy face is refused before
// its entry is even read.
void CDlgPetSelect::OnFace(int i) {
    if (!m_bPickMode)
        return;
    if (!m_bOwnSide) {
        SelectRedLine(kSelectTextEnemy);
        return;
    }
    const CBattleGrave::SEntry entry = Entry(static_cast<int>(m_nPage) * SLOTS + i);
    switch (m_nPickKind) {
    case PICK_KIND0:
        PickTargetKind0(entry);
        break;
    case PICK_KIND1:
        PickTargetKind1(entry);
        break;
    case PICK_KIND2:
        PickTargetKind2(entry);
        break;
    default:
        break;
    }
}

// Adds one condition to the rule of kind 1: an entry with the value 1 is refused, whatever fighter
// it holds.
void CDlgPetSelect::PickTargetKind0(const CBattleGrave::SEntry& entry) {
    if (entry.nValue == 1) {
        SelectRedLine(kSelectTextMarked);
        return;
    }
    PickTargetKind1(entry);
}

// Takes players and any Phantling not of kind 3. An empty slot, or a player no longer in the
// player set, falls through without a message.
void CDlgPetSelect::PickTargetKind1(const CBattleGrave::SEntry& entry) {
    if (entry.nKind == GRAVE_KIND_PHANTLING && entry.pPhantling != nullptr) {
        if (SelectIsKind3(*entry.pPhantling))
            SelectRedLine(kSelectTextKind3);
        else
            PostMainDlgCmd(UICMD_BATTLE_PET_PICK_PHANTLING,
                           static_cast<int>(entry.pPhantling->GetID()));
    } else if (const CPlayer* pRole = EntryPlayer(entry)) {
        PostMainDlgCmd(UICMD_BATTLE_PET_PICK_PLAYER, static_cast<int>(pRole->GetID()));
    }
}

// The reverse of kind 1: a Phantling of type 312000 is accepted here and refused there, while
// players are turned down before anything else is checked.
void CDlgPetSelect::PickTargetKind2(const CBattleGrave::SEntry& entry) {
    if (entry.nKind == GRAVE_KIND_ROLE) {
        SelectRedLine(kSelectTextNotKind3);
        return;
    }
    if (entry.nKind != GRAVE_KIND_PHANTLING || entry.pPhantling == nullptr)
        return;
    if (SelectIsKind3(*entry.pPhantling))
        PostMainDlgCmd(UICMD_BATTLE_PET_PICK_PHANTLING,
                       static_cast<int>(entry.pPhantling->GetID()));
    else
        SelectRedLine(kSelectTextNotKind3);
}
