/*
 * Runs a paged window in which each slot shows one of the hero's Phantlings, the crystals its
 * transformation takes and a button to transform it or exchange crystals. GoToPage sets m_nPage,
 * redraws from the records already held, then queries those of the new page. Refresh resets the
 * slot states, fills the slots and lets UpdateSlotButtons pick the button; Show greys slots by
 * that state and OnExchangeOrFeed checks it. A transform click keeps the id in m_idSelected, then
 * sends the request at once or puts a question that leads to ConfirmTransform.
 */
#include "ui/phantling/DlgAnagenesis.h"

#include "feature/Anagenesis.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgAnagenesisExchange.h"
#include "ui/phantling/DlgAnagenesisResult.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// A slot's controls lie this many ids after those of the slot before, so slot index 2 uses each
// base id plus 14. The exchange buttons and the page heads do not follow this step.
constexpr int ANAGENESIS_CTRL_STEP = 7;
// Indexed by the zero-based slot. The ids have gaps, so no base and step can give them.
// DoDataExchange and MessageMap index the table up to SLOTS without a check, so it needs an entry
// for each slot.
constexpr unsigned kAnagenesisExchangeIds[] = {2778, 2779, 2800, 2807, 2808,
                                               2809, 2810, 2811, 2812};
// First ids of the two rows of page heads. Each row counts up by one, so nine slots take 2780 to
// 2788 and 2790 to 2798.
constexpr unsigned ANAGENESIS_IDC_PAGE_HEADS_A = 2780;
constexpr unsigned ANAGENESIS_IDC_PAGE_HEADS_B = 2790;
constexpr int ANAGENESIS_PICTYPE_FACE = 14;
constexpr int ANAGENESIS_MSGBOX_ITEM1 = 68;
constexpr int ANAGENESIS_MSGBOX_ITEM2 = 69;
constexpr std::uint32_t ANAGENESIS_ITEM1 = 8000020;
constexpr std::uint32_t ANAGENESIS_ITEM2 = 8000021;

constexpr std::uint32_t TEXT_ANA_LEVEL_HIGH = 200202;
constexpr std::uint32_t TEXT_ANA_SHORT = 200204;
constexpr std::uint32_t TEXT_ANA_DECLINED1 = 200207;
constexpr std::uint32_t TEXT_ANA_DECLINED2 = 200209;
constexpr std::uint32_t TEXT_ANA_GRADE_LACK = 200217;

// Indexed by crystal kind minus one, so the order has to stay pink, green, purple.
const char* const kCrystalPictures[] = {"Anagenesis_PinkSpar", "Anagenesis_GreenSpar",
                                        "Anagenesis_PurpleSpar"};
// This table and the three after it are indexed by element minus one and must keep the same order:
// element 3 takes the third entry of each.
const char* const kElementPictures[] = {"AttributeAurum", "AttributeWater", "AttributeWood",
                                        "AttributeFire", "AttributeSoil"};
const char* const kNamePictures[] = {
    "Anagenesis_GoldPhantling_Name", "Anagenesis_WaterPhantling_Name",
    "Anagenesis_TimberPhantling_Name", "Anagenesis_FirePhantling_Name",
    "Anagenesis_DustPhantling_Name"};
const char* const kCountPictures[] = {
    "Anagenesis_GoldPhantling_Sparshow", "Anagenesis_WaterPhantling_Sparshow",
    "Anagenesis_TimberPhantling_Sparshow", "Anagenesis_FirePhantling_Sparshow",
    "Anagenesis_DustPhantling_Sparshow"};
const char* const kHeadPictures[] = {
    "Anagenesis_GoldPhantling_Head", "Anagenesis_WaterPhantling_Head",
    "Anagenesis_TimberPhantling_Head", "Anagenesis_FirePhantling_Head",
    "Anagenesis_DustPhantling_Head"};

// The stronger element (1-5) of a Phantling; 0 for none.
int AnagenesisElement(const CPhantling& p) {
    // The larger of the two values decides, and its ten-thousands are the element: 30050 and 20080
    // give 30050 / 10000 = 3. A result outside 1 to 5 becomes 0, which keeps the picture tables
    // from being indexed out of range.
    const std::uint32_t n = std::max(p.GetElement(0), p.GetElement(1)) / 10000;
    return n >= 1 && n <= 5 ? static_cast<int>(n) : 0;
}

void SetFace(CMyYvImage& img, const CPhantling& p) {
    img.SetPicture(std::to_string(p.GetFace()).c_str(), 1, false);
}

} // namespace

// Takes the slot from zero, unlike the click handlers, which count from one. A slot out of range
// gives 0.
unsigned AnagenesisExchangeId(int nSlot) {
    return nSlot >= 0 && nSlot < CDlgAnagenesis::SLOTS
               ? kAnagenesisExchangeIds[static_cast<std::size_t>(nSlot)]
               : 0;
}

// Accepts null. Without an element it writes an empty string and returns false, so the buffer is
// filled either way.
bool GetElementKey(const CPhantling* pPhantling, char* pszBuf, std::size_t nSize) {
    const int n = pPhantling != nullptr ? AnagenesisElement(*pPhantling) : 0;
    VornStrCopy(pszBuf, n != 0 ? kElementPictures[n - 1] : "", nSize);
    return n != 0;
}

CDlgAnagenesis::CDlgAnagenesis() = default;
CDlgAnagenesis::~CDlgAnagenesis() = default;

void CDlgAnagenesis::PreSetParam() {
    for (SSlot& slot : m_slots)
        slot.head.InitPicture(nullptr, ANAGENESIS_PICTYPE_FACE, 0, 0);
    for (CMyYvImage& img : m_imgPageHeads)
        img.InitPicture(nullptr, ANAGENESIS_PICTYPE_FACE, 0, 0);
}

void CDlgAnagenesis::DoDataExchange() {
    for (int k = 0; k < SLOTS; ++k) {
        SSlot& s = m_slots[static_cast<std::size_t>(k)];
        const unsigned d = static_cast<unsigned>(ANAGENESIS_CTRL_STEP * k);
        DDX_Control(ANAGENESIS_IDC_NAME + d, s.name);
        DDX_Control(ANAGENESIS_IDC_ELEMENT + d, s.element);
        DDX_Control(ANAGENESIS_IDC_TRANSFORM + d, s.transform);
        DDX_Control(ANAGENESIS_IDC_HEAD + d, s.head);
        DDX_Control(ANAGENESIS_IDC_QUALITY + d, s.quality);
        DDX_Control(ANAGENESIS_IDC_COUNT + d, s.count);
        DDX_Control(ANAGENESIS_IDC_CRYSTAL + d, s.crystal);
        DDX_Control(kAnagenesisExchangeIds[k], s.exchange);
        // The first row of heads fills the array from 0 and the second from SLOTS on.
        // ShowPageButtons finds them again as row * SLOTS + k.
        DDX_Control(ANAGENESIS_IDC_PAGE_HEADS_A + static_cast<unsigned>(k),
                    m_imgPageHeads[static_cast<std::size_t>(k)]);
        DDX_Control(ANAGENESIS_IDC_PAGE_HEADS_B + static_cast<unsigned>(k),
                    m_imgPageHeads[static_cast<std::size_t>(SLOTS + k)]);
    }
    DDX_Control(ANAGENESIS_IDC_PAGE_A, m_btnPageA);
    DDX_Control(ANAGENESIS_IDC_PAGE_B, m_btnPageB);
    DDX_Control(ANAGENESIS_IDC_PURPLE, m_staPurple);
    DDX_Control(ANAGENESIS_IDC_GREEN, m_staGreen);
    DDX_Control(ANAGENESIS_IDC_PINK, m_staPink);
    DDX_Control(ANAGENESIS_IDC_OK, m_btnOk);
    BindFrame(m_frame, 0, ANAGENESIS_IDC_HELP, ANAGENESIS_IDC_CLOSE);
    DDX_Control(ANAGENESIS_IDC_CLOSE_BOX, m_btnCloseBox);
    DDX_Control(ANAGENESIS_IDC_HEADING, m_staHeading);
}

void CDlgAnagenesis::MessageMap() {
    for (int k = 0; k < SLOTS; ++k) {
        const unsigned d = static_cast<unsigned>(ANAGENESIS_CTRL_STEP * k);
        // The handlers take slots counted from one, hence k + 1. The lambdas copy k, as the loop
        // variable is gone by the time a click comes.
        PushMsgMap(WM_COMMAND, ANAGENESIS_IDC_TRANSFORM + d, [this, k] { OnTransform(k + 1); });
        PushMsgMap(WM_COMMAND, kAnagenesisExchangeIds[k], [this, k] { OnExchangeOrFeed(k + 1); });
    }
    // The two buttons stand for the two pages not shown.
    PushMsgMap(WM_COMMAND, ANAGENESIS_IDC_PAGE_A, [this] {
        // From page 1 this button leads to page 2, from page 2 or 3 back to page 1. The targets
        // here must agree with the kOther table in ShowPageButtons, which picks the number drawn
        // on the button.
        if (m_nPage == 1 && GetPageCount() >= 2)
            GoToPage(2);
        else if (m_nPage != 1)
            GoToPage(1);
    });
    PushMsgMap(WM_COMMAND, ANAGENESIS_IDC_PAGE_B, [this] {
        // From page 1 or 2 this button leads to page 3, from page 3 to page 2. The page count is
        // checked so that a click cannot turn to a page without Phantlings.
        if (m_nPage != 3 && GetPageCount() >= 3)
            GoToPage(3);
        else if (m_nPage == 3 && GetPageCount() >= 2)
            GoToPage(2);
    });
    for (unsigned id : {ANAGENESIS_IDC_OK, ANAGENESIS_IDC_CLOSE_BOX})
        MapCloseButton(id);
}

int CDlgAnagenesis::OnInitDialog() {
    SetUpOnce();
    // The slot controls, page heads and page buttons are added apart from the fixed ones because
    // their visibility changes: Refresh and ShowPageButtons decide it on each redraw.
    for (SSlot& s : m_slots)
        for (CYvCtrl* p :
             std::initializer_list<CYvCtrl*>{&s.name, &s.quality, &s.count, &s.element, &s.crystal,
                                             &s.head, &s.transform, &s.exchange})
            AddCtrl(p, false);
    for (CMyYvImage& img : m_imgPageHeads)
        AddCtrl(&img, false);
    AddCtrl(&m_btnPageA, false);
    AddCtrl(&m_btnPageB, false);
    AddShown(m_staPurple, m_staGreen, m_staPink, m_btnOk, m_frame, m_btnCloseBox, m_staHeading);
    return 1;
}

void CDlgAnagenesis::OnHidden() {
    // An open question belongs to a Phantling chosen in this window, so it goes when the window
    // does.
    for (int nKind : {ANAGENESIS_MSGBOX_ITEM1, ANAGENESIS_MSGBOX_ITEM2})
        CloseMainMsgBox(nKind);
    // The two pointers have different types, and the braced list needs a single one, hence the
    // casts. Either may be null.
    for (CMyYvDialog* p :
         {static_cast<CMyYvDialog*>(m_pExchange), static_cast<CMyYvDialog*>(m_pResult)})
        if (p != nullptr && p->IsWindowVisible())
            p->ShowDialog(0);
    // The next opening starts on the first page again.
    m_nPage = 1;
    g_objHero.GetAnagenesis().Reset();
}

int CDlgAnagenesis::GetPageCount() const {
    // Rounds up: with nine slots, 18 Phantlings make 26 / 9 = 2 pages and 19 make 27 / 9 = 3. No
    // Phantlings make 0 pages.
    const int n = g_objHero.GetPhantlingAmount();
    return (n + SLOTS - 1) / SLOTS;
}

CPhantling* CDlgAnagenesis::SlotPhantling(int nSlot) const {
    if (nSlot < 0 || nSlot >= SLOTS)
        return nullptr;
    // Pages count from one and slots from zero: with nine slots, slot 0 of page 2 is index 9.
    // Callers must expect null for a slot past the last Phantling.
    return g_objHero.GetPhantlingByIndex((m_nPage - 1) * SLOTS + nSlot);
}

void CDlgAnagenesis::GoToPage(int nPage) {
    m_nPage = nPage;
    // Refresh goes first so that the new page's names and heads appear at once; slots without a
    // record show no crystals or buttons yet.
    Refresh();
    QueryPage();
}

void CDlgAnagenesis::QueryPage() {
    std::uint32_t ids[SLOTS];
    int n = 0;
    for (int k = 0; k < SLOTS; ++k) {
        const CPhantling* p = SlotPhantling(k);
        // The ids are packed from the front and the first empty slot ends the page, so n is also
        // the number of valid entries in the array. An empty page sends no query.
        if (p == nullptr)
            break;
        ids[n++] = p->GetID();
    }
    if (n > 0)
        g_objHero.GetAnagenesis().QueryRecords(n, ids);
}

void CDlgAnagenesis::Refresh() {
    CMyYvDialog::Refresh();
    // A hidden window is not filled, and its slot states keep their last values until a Refresh
    // while it is visible.
    if (!IsWindowVisible())
        return;
    // Each slot is hidden and its state cleared before any is filled, because the fill loop stops
    // at the first missing Phantling. Otherwise the slots after it would keep the controls and
    // states of the page shown before.
    for (SSlot& s : m_slots) {
        for (CYvCtrl* p :
             std::initializer_list<CYvCtrl*>{&s.name, &s.quality, &s.count, &s.element, &s.crystal,
                                             &s.head, &s.transform, &s.exchange})
            p->ShowWindow(0);
        s.nTransform = ANAGENESIS_TRANSFORM_NONE;
        s.nExchange = ANAGENESIS_EXCHANGE_NONE;
    }
    const CAnagenesis& ana = g_objHero.GetAnagenesis();
    for (int k = 0; k < SLOTS; ++k) {
        const CPhantling* p = SlotPhantling(k);
        if (p == nullptr)
            break;
        SSlot& s = m_slots[static_cast<std::size_t>(k)];
        s.name.SetWindowTextA(p->GetShownName());
        char szKey[32];
        if (GetElementKey(p, szKey, sizeof szKey))
            s.element.SetBackGroundAni(szKey);
        s.quality.SetWindowTextA(phantlingtabs::StarText(p->GetScore()).c_str());
        const int nElement = AnagenesisElement(*p);
        const char* pszName = nElement != 0 ? kNamePictures[nElement - 1] : "";
        s.name.SetBackGroundAni(pszName);
        s.quality.SetBackGroundAni(pszName);
        s.count.SetBackGroundAni(nElement != 0 ? kCountPictures[nElement - 1] : "");
        SetFace(s.head, *p);
        for (CYvCtrl* c : std::initializer_list<CYvCtrl*>{&s.name, &s.quality, &s.element, &s.head})
            c->ShowWindow(5);
        const CAnagenesis::SRecord* pRecord = ana.FindRecord(p->GetID());
        // Without a record the cost is unknown. The slot keeps the NONE state, so Show does not
        // grey it and a click on its exchange button does nothing.
        if (pRecord == nullptr)
            continue;
        if (pRecord->ucKind == CRYSTAL_NONE || pRecord->ucKind < CRYSTAL_PINK ||
            pRecord->ucKind > CRYSTAL_PURPLE) {
            // A record whose kind is none of the three crystals means no transformation, and it
            // must not reach the kind minus one index below.
            s.nTransform = ANAGENESIS_TRANSFORM_NOT;
        } else {
            s.crystal.SetBackGroundAni(kCrystalPictures[pRecord->ucKind - 1]);
            s.crystal.ShowWindow(5);
            // The amount is written before UpdateSlotButtons runs, since that call may replace it
            // with the reason for a refusal or hide it.
            s.count.SetWindowTextA(GroupedNumber(pRecord->dwAmount).c_str());
            s.count.ShowWindow(5);
            UpdateSlotButtons(*p, pRecord->ucKind, pRecord->dwAmount, s);
        }
        // A head background marks a slot that may transform; the others are
        // greyed over their names when drawn.
        s.head.SetBackGroundAni(s.nTransform != ANAGENESIS_TRANSFORM_NOT && nElement != 0
                                    ? kHeadPictures[nElement - 1]
                                    : "");
    }
    // Slots past the last Phantling show no head background either.
    ShowPageButtons();
    m_staPurple.SetWindowTextA(GroupedNumber(g_objHero.GetCrystalCount(CRYSTAL_PURPLE)).c_str());
    m_staGreen.SetWindowTextA(GroupedNumber(g_objHero.GetCrystalCount(CRYSTAL_GREEN)).c_str());
    m_staPink.SetWindowTextA(GroupedNumber(g_objHero.GetCrystalCount(CRYSTAL_PINK)).c_str());
}

int CDlgAnagenesis::Show() {
    // The base draws the window first, so the grey picture lands on top of the names.
    const int nShown = CMainWindow<IDD_CDlgAnagenesis, 130>::Show();
    if (!IsWindowVisible())
        return nShown;
    for (const SSlot& s : m_slots) {
        // Only NOT is greyed; NONE, a slot still without its record, is left plain. The name's
        // visibility rules out slots that hold no Phantling.
        if (s.nTransform != ANAGENESIS_TRANSFORM_NOT || !s.name.IsWindowVisible())
            continue;
        RECT rc{};
        s.name.GetWindowRect(rc);
        // The picture starts 3 pixels left of and above the name's corner. A missing picture is
        // skipped.
        if (CMyPicture* p = uibase::Frame0("ani/Control.Ani", "Anagenesis_GrayBG"))
            p->Show(rc.left - 3, rc.top - 3);
    }
    return nShown;
}

void CDlgAnagenesis::ShowPageButtons() {
    const int nPages = GetPageCount();
    // A button and its row of heads appear only if the page they stand for exists: two pages show
    // the first row, three show both.
    const bool bFirst = nPages >= 2;
    const bool bSecond = nPages >= 3;
    m_btnPageA.ShowWindow(bFirst ? 5 : 0);
    m_btnPageB.ShowWindow(bSecond ? 5 : 0);
    // The page rows show the heads of the two other pages.
    const int kOther[3][2] = {{2, 3}, {1, 3}, {1, 2}};
    // Keeps the index inside the three rows of kOther.
    const int nIndex = std::clamp(m_nPage, 1, 3) - 1;
    for (int row = 0; row < 2; ++row) {
        const bool bShow = row == 0 ? bFirst : bSecond;
        // First Phantling index of the page this row stands for. With nine slots, on page 2 the
        // second row stands for page 3 and starts at (3 - 1) * 9 = 18.
        const int nFrom = (kOther[nIndex][row] - 1) * SLOTS;
        for (int k = 0; k < SLOTS; ++k) {
            CMyYvImage& img = m_imgPageHeads[static_cast<std::size_t>(row * SLOTS + k)];
            // A row that is not shown takes the same path as a missing Phantling, so its heads are
            // hidden too.
            const CPhantling* p = bShow ? g_objHero.GetPhantlingByIndex(nFrom + k) : nullptr;
            if (p == nullptr) {
                img.ShowWindow(0);
                continue;
            }
            SetFace(img, *p);
            img.SetBackGroundAni("Anagenesis_HeadImage_Grayrim");
            img.ShowWindow(5);
        }
    }
    static const char* const kNumbers[] = {"Anagenesis_NumberOne", "Anagenesis_NumberTwo",
                                           "Anagenesis_NumberThree"};
    m_btnPageA.SetBackGroundAni(kNumbers[kOther[nIndex][0] - 1]);
    m_btnPageB.SetBackGroundAni(kNumbers[kOther[nIndex][1] - 1]);
}

// Sets the buttons, the count text and both states of one slot from the crystals held, then the
// levels. Lack of crystals is decided first and returns early, so the level rules count only once
// the cost is covered. Refresh must have shown the slot and written the amount before.
void CDlgAnagenesis::UpdateSlotButtons(const CPhantling& p, std::uint8_t ucKind,
                                       std::uint32_t dwAmount, SSlot& s) {
    // The counts are 64 bits wide so that the products below do not wrap: 50,000,000 * 100 is
    // already past the 32-bit range.
    const std::uint64_t have = g_objHero.GetCrystalCount(ucKind);
    const std::uint64_t green = g_objHero.GetCrystalCount(CRYSTAL_GREEN);
    const std::uint64_t purple = g_objHero.GetCrystalCount(CRYSTAL_PURPLE);
    if (have < dwAmount) {
        // One green counts as 100 pink, one purple as 100 green or 10,000 pink. A single kind has
        // to cover the whole amount: for 300 pink, 3 green or 1 purple will do, but 2 green alone
        // will not. Purple has nothing to be exchanged from.
        const bool bExchange =
            (ucKind == CRYSTAL_PINK && (green * 100 >= dwAmount || purple * 10000 >= dwAmount)) ||
            (ucKind == CRYSTAL_GREEN && purple * 100 >= dwAmount);
        if (bExchange) {
            s.exchange.SetBackGroundAni("Anagenesis_Change_ChangeBtn");
            s.exchange.ShowWindow(5);
            // The button takes the place of the count, so only one of the two is visible.
            s.count.ShowWindow(0);
            s.nExchange = ANAGENESIS_EXCHANGE_POSSIBLE;
        } else {
            s.exchange.ShowWindow(0);
            s.count.SetWindowTextA(uibase::Str(TEXT_ANA_SHORT));
            s.count.ShowWindow(5);
            s.nExchange = ANAGENESIS_EXCHANGE_NONE;
        }
        s.transform.ShowWindow(0);
        s.nTransform = ANAGENESIS_TRANSFORM_NOT;
        return;
    }
    s.exchange.ShowWindow(0);
    s.count.ShowWindow(5);
    s.nExchange = ANAGENESIS_EXCHANGE_NONE;
    const std::uint32_t level = p.GetLevel();
    // The score holds hundredths of a star: 1650 gives 16 stars. At 16 stars level 59 still lacks
    // the grade and level 60 has it; from 20 stars on level 70 is needed.
    const std::uint32_t stars = p.GetScore() / 100;
    const bool bGradeLack = (stars >= 10 && stars <= 14 && level <= 50) ||
                            (stars >= 15 && stars <= 19 && level < 60) ||
                            (stars >= 20 && level < 70);
    // The Phantling must be less than ten levels above the hero: for a hero of level 40, 49 passes
    // and 50 is refused. This is tested before the grade, so its text wins when both apply.
    if (level >= g_objHero.GetLevel() + 10) {
        s.count.SetWindowTextA(uibase::Str(TEXT_ANA_LEVEL_HIGH));
        s.transform.ShowWindow(0);
        s.nTransform = ANAGENESIS_TRANSFORM_NOT;
    } else if (bGradeLack) {
        s.count.SetWindowTextA(uibase::Str(TEXT_ANA_GRADE_LACK));
        s.count.ShowWindow(0);
        // The exchange button doubles as the grade mark here. nExchange tells the two uses apart
        // when it is clicked.
        s.exchange.SetBackGroundAni("Anagenesis_GradelackBtn");
        s.exchange.ShowWindow(5);
        s.transform.ShowWindow(0);
        s.nTransform = ANAGENESIS_TRANSFORM_NOT;
        s.nExchange = ANAGENESIS_EXCHANGE_GRADE_LACK;
    } else {
        s.transform.ShowWindow(5);
        s.nTransform = ANAGENESIS_TRANSFORM_MAY;
    }
}

void CDlgAnagenesis::OnTransform(int nSlot) {
    const CPhantling* p = SlotPhantling(nSlot - 1);
    if (p == nullptr)
        return;
    // Kept beyond this call, because ConfirmTransform gets only the item kind and needs to know
    // which Phantling was meant.
    m_idSelected = p->GetID();
    int nBox = 0;
    // The first item has precedence: a hero who carries both is asked about that one only.
    if (g_objHero.GetItemByType(ANAGENESIS_ITEM1) != nullptr)
        nBox = ANAGENESIS_MSGBOX_ITEM1;
    else if (g_objHero.GetItemByType(ANAGENESIS_ITEM2) != nullptr)
        nBox = ANAGENESIS_MSGBOX_ITEM2;
    // With neither item there is nothing to ask, and the request goes out at once with item kind
    // 0.
    if (nBox == 0) {
        g_objHero.GetAnagenesis().RequestTransform(m_idSelected, 0);
        return;
    }
    ShowMainMsgBox(nBox);
}

void CDlgAnagenesis::ConfirmTransform(int nItemKind) {
    // The Phantling chosen may have left since the question was asked.
    if (m_idSelected == 0 || g_objHero.GetPhantling(m_idSelected) == nullptr)
        return;
    g_objHero.GetAnagenesis().RequestTransform(m_idSelected, static_cast<std::uint8_t>(nItemKind));
}

void CDlgAnagenesis::DeclineTransformKind1() {
    ShowSystemTextById(TEXT_ANA_DECLINED1);
}

void CDlgAnagenesis::DeclineTransformKind2() {
    ShowSystemTextById(TEXT_ANA_DECLINED2);
}

void CDlgAnagenesis::OnExchangeOrFeed(int nSlot) {
    // The slot indexes m_slots below, so the range is checked here and not left to SlotPhantling
    // alone.
    if (nSlot < 1 || nSlot > SLOTS)
        return;
    const CPhantling* p = SlotPhantling(nSlot - 1);
    if (p == nullptr ||
        m_slots[static_cast<std::size_t>(nSlot - 1)].nExchange != ANAGENESIS_EXCHANGE_POSSIBLE)
        return;
    // The record is looked up again at the click, so the exchange window gets the current kind and
    // amount, not what was last drawn.
    const CAnagenesis::SRecord* pRecord = g_objHero.GetAnagenesis().FindRecord(p->GetID());
    if (pRecord == nullptr || m_pExchange == nullptr)
        return;
    m_pExchange->ShowDialog(5);
    m_pExchange->ShowExchange(pRecord->ucKind, pRecord->dwAmount);
}
