/*
 * Fills and drives the panel of the hero and up to three Phantlings. Refresh copies the current
 * numbers from g_objHero and the Phantling host into the controls, and each slot keeps the id it
 * was last given, which the hover code uses to look the Phantling up again. Show draws the panel
 * and then the tip for whatever lies under the cursor. Portrait clicks arrive through MessageMap
 * and, depending on the mouse mode, either feed an experience ball or toggle a window. SetWindows
 * supplies the neighbouring windows; actions on a null one are skipped.
 */
#include "ui/main/DlgStatusHead.h"

#include "battle/Battle.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgExpBall.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgStatusIconBar.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

namespace {

// The mouse mode in which the cursor carries an experience ball to a target.
constexpr int kMouseModeExpBall = 22;
constexpr int kMouseModeNormal = 1;

constexpr const char* kHeroBless = "Bless_HP03";
constexpr const char* kPhantlingBless = "Bless_HP04";

// Picture types: bars, the hero's face, a Phantling's face.
constexpr int kPicBar = 23;
constexpr int kPicHeroFace = 2;
constexpr int kPicPhantlingFace = 14;

constexpr std::uint32_t kStatusHeadTipColour = 0xffffff;
constexpr int kTipFont = 14;

// The controls of the three Phantling slots: portrait, level, life bar, exp
// bar, name, stars, base picture.
struct SSlotIds {
    unsigned face, level, life, exp, name, stars, base;
};
// The columns follow SSlotIds, not the numeric order of the ids: in the second row the level
// (3885) comes before the portrait (3886) in number but after it in the row. The portrait ids must
// equal HEAD_IDC_MAIN_FACE, HEAD_IDC_DEPUTY1_FACE and HEAD_IDC_DEPUTY2_FACE, since this table
// binds the controls while MessageMap routes their clicks by those constants.
constexpr SSlotIds kSlotIds[CDlgStatusHead::kPhantlingSlots] = {
    {3880, 3884, 3881, 3882, 3883, 3895, 3899},
    {3886, 3885, 3887, 3888, 3889, 3896, 3904},
    {3891, 3890, 3892, 3893, 3894, 3897, 3905},
};

// A fill fraction with a zero maximum counted as one.
float Fraction(double value, double maximum) {
    // 0 of 0 gives 0 instead of a NaN. The result is not clamped: 150 of 100 gives 1.5.
    return static_cast<float>(value / (maximum == 0 ? 1.0 : maximum));
}

// Without a battle object this counts as no battle.
bool BattleRuns() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

// A hidden control is never hit, so the slots that ShowSlotControls hid give no tip.
bool Over(CYvBaseWindow& ctrl, POINT pt) {
    return ctrl.IsWindowVisible() && ctrl.PtInWindow(pt);
}

void BottomRight(CYvBaseWindow& ctrl, int& x, int& y) {
    RECT rc{};
    ctrl.GetWindowRect(rc);
    x = rc.right;
    y = rc.bottom;
}

// Both numbers are taken as 64-bit so that the hero's experience fits as well as the smaller life,
// mana and stamina values.
std::string TipText(std::uint32_t idText, std::uint64_t a, std::uint64_t b) {
    char sz[256];
    SafeFormat(sz, uibase::Str(idText), a, b);
    return sz;
}

} // namespace

CDlgStatusHead::CDlgStatusHead() : CMyYvDialog(IDD) {}

std::uint32_t CDlgStatusHead::HeroFace(std::uint32_t dwLook, std::uint32_t dwSex,
                                       std::uint32_t dwFace) {
    // The three numbers are packed into one decimal value and the face digits cut out again. With
    // look 3, sex 1 and face 45 the sum is 451003, divided by 10000 gives 45. The look and sex
    // parts drop out as long as they add up to less than 10000 together; the remainder keeps the
    // last three digits, so face 1045 also gives 45.
    return ((dwLook + 1000U * dwSex + 10000U * dwFace) / 10000U) % 1000U;
}

std::string CDlgStatusHead::ShortName(const char* pszName) {
    if (pszName == nullptr)
        return {};
    // One byte more than the limit, zero-filled, leaves room for the terminator after eight name
    // bytes.
    char sz[kNameBytes + 1] = {};
    CopyDbcsText(sz, pszName, kNameBytes);
    return sz;
}

CMyYvImage& CDlgStatusHead::HeroBar(int nKind) {
    switch (nKind) {
    case HEAD_BAR_MANA:
        return m_hero.mana;
    case HEAD_BAR_STAMINA:
        return m_hero.stamina;
    case HEAD_BAR_EXP:
        return m_hero.exp;
    // Life also answers for any kind that is not listed, so the caller gets a valid control
    // whatever it passes.
    default:
        return m_hero.life;
    }
}

void CDlgStatusHead::DoDataExchange() {
    DDX_Control(HEAD_IDC_HERO_FACE, m_hero.face);
    DDX_Control(HEAD_IDC_HERO_LIFE, m_hero.life);
    DDX_Control(HEAD_IDC_HERO_MANA, m_hero.mana);
    DDX_Control(HEAD_IDC_HERO_STAMINA, m_hero.stamina);
    DDX_Control(HEAD_IDC_HERO_EXP, m_hero.exp);
    DDX_Control(HEAD_IDC_HERO_LEVEL, m_hero.level);
    DDX_Control(HEAD_IDC_HERO_BASE, m_hero.base);
    for (int i = 0; i < kPhantlingSlots; ++i) {
        const SSlotIds& ids = kSlotIds[i];
        SPhantlingSlot& slot = Slot(i);
        DDX_Control(ids.face, slot.face);
        DDX_Control(ids.level, slot.level);
        DDX_Control(ids.life, slot.life);
        DDX_Control(ids.exp, slot.exp);
        DDX_Control(ids.name, slot.name);
        DDX_Control(ids.stars, slot.stars);
        DDX_Control(ids.base, slot.base);
    }
}

void CDlgStatusHead::MessageMap() {
    PushMsgMap(WM_COMMAND, HEAD_IDC_HERO_FACE, [this] { OnHeroFace(); });
    PushMsgMap(WM_COMMAND, HEAD_IDC_MAIN_FACE, [this] { OnMainPhantlingFace(); });
    PushMsgMap(WM_COMMAND, HEAD_IDC_DEPUTY1_FACE, [this] { OnDeputyFace1(); });
    PushMsgMap(WM_COMMAND, HEAD_IDC_DEPUTY2_FACE, [this] { OnDeputyFace2(); });
}

void CDlgStatusHead::PreSetParam() {
    for (CMyYvImage* bar : {&m_hero.life, &m_hero.mana, &m_hero.stamina, &m_hero.exp})
        bar->InitPicture(nullptr, kPicBar, 0, -1);
    m_hero.face.InitPicture(nullptr, kPicHeroFace, 0, -1);
    for (SPhantlingSlot& slot : m_slots) {
        slot.life.InitPicture(nullptr, kPicBar, 0, -1);
        slot.exp.InitPicture(nullptr, kPicBar, 0, -1);
        slot.face.InitPicture(nullptr, kPicPhantlingFace, 0, -1);
    }
}

int CDlgStatusHead::OnInitDialog() {
    SetUpOnce();
    PreSetParam();
    AddShown(m_hero.base, m_hero.face, m_hero.life, m_hero.mana, m_hero.stamina, m_hero.exp,
             m_hero.level);
    for (SPhantlingSlot& slot : m_slots)
        AddShown(slot.base, slot.face, slot.life, slot.exp, slot.level, slot.name, slot.stars);
    std::vector<CMyYvPicTextCtrl*> texts{&m_hero.level};
    for (SPhantlingSlot& slot : m_slots) {
        texts.push_back(&slot.level);
        texts.push_back(&slot.stars);
    }
    // The level and star controls share one setup. The names are plain static controls and are
    // therefore not in this list.
    for (CMyYvPicTextCtrl* p : texts) {
        p->SetDirection(0, false);
        p->SetOrder(0, false);
        p->SetLayoutMode(0);
        p->SetStyle(0);
    }
    return 1;
}

// Refresh does nothing while the panel is hidden, so changes made in the meantime are picked up
// here, when it becomes visible.
void CDlgStatusHead::OnShown() {
    Refresh();
    if (m_pIconBar != nullptr)
        m_pIconBar->ShowDialog(5);
}

void CDlgStatusHead::OnHidden() {
    if (m_pIconBar != nullptr)
        m_pIconBar->ShowDialog(0);
}

int CDlgStatusHead::Show() {
    const int nShown = CMyYvDialog::Show();
    // The tip is drawn after the panel so that it lies on top, and only if the base class reports
    // that the panel was drawn.
    if (nShown != 0)
        ShowFlyTip();
    return nShown;
}

void CDlgStatusHead::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    RefreshHero();
    RefreshPhantlings();
}

// Formats one number into the text resource and writes it to the control. The same text is kept in
// strShown, because the control draws pictures and the getters need something readable to return.
void CDlgStatusHead::SetPicText(CMyYvPicTextCtrl& ctrl, std::string& strShown, std::uint32_t idText,
                                std::uint32_t dwValue) {
    char sz[64];
    SafeFormat(sz, uibase::Str(idText), dwValue);
    strShown = sz;
    ctrl.Clear();
    ctrl.SetText(sz);
}

void CDlgStatusHead::RefreshHero() {
    // Checked again here although Refresh has done so, because this method is public and can be
    // called by itself.
    if (!IsWindowVisible())
        return;
    CHero& hero = g_objHero;
    const std::uint32_t dwLevel = hero.GetLevel();
    const std::uint64_t u64Exp = static_cast<std::uint64_t>(hero.GetExp());
    // From level 255 on the bar is set empty. Below that the fill is worked out in double from the
    // full 64-bit amounts: 250 of 1000 gives 0.25.
    if (dwLevel >= kTopLevel)
        m_hero.exp.SetBarValue(0, HEAD_BAR_EXP, 0.0F);
    else
        m_hero.exp.SetBarValue(
            static_cast<std::uint32_t>(u64Exp), HEAD_BAR_EXP,
            Fraction(static_cast<double>(u64Exp), static_cast<double>(hero.GetNextLevelExp())));

    m_hero.face.ClearPicture();
    // Narrowing the face to 16 bits keeps ten thousand times its value, at most 655350000, well
    // inside the 32-bit sum in HeroFace.
    const std::uint32_t dwFace = HeroFace(static_cast<std::uint32_t>(hero.GetLookValue()),
                                          static_cast<std::uint32_t>(hero.GetSex()),
                                          static_cast<std::uint16_t>(hero.GetFace()));
    // With no face number the portrait stays cleared by the call above.
    if (dwFace != 0) {
        // Frame 1 is used for a hero without life, frame 0 otherwise. ShowPhantling follows the
        // same rule.
        m_hero.face.SetFrame(hero.GetHeroLife() == 0 ? 1 : 0);
        m_hero.face.SetPicture(std::to_string(dwFace).c_str(), 0, false);
    }

    m_hero.stamina.SetBarValue(hero.GetStamina(), HEAD_BAR_STAMINA,
                               Fraction(hero.GetStamina(), hero.GetMaxStamina()));
    SetPicText(m_hero.level, m_hero.strLevel, HEAD_TEXT_LEVEL, dwLevel);
    const int nLife = hero.GetHeroLife();
    m_hero.life.SetBarValue(static_cast<std::uint32_t>(nLife), HEAD_BAR_LIFE,
                            Fraction(nLife, hero.GetMaxLife()));
    const int nMana = hero.GetMana();
    m_hero.mana.SetBarValue(static_cast<std::uint32_t>(nMana), HEAD_BAR_MANA,
                            Fraction(nMana, hero.GetMaxMana()));
}

void CDlgStatusHead::RefreshPhantlings() {
    if (!IsWindowVisible())
        return;
    // Entries that are not filled below keep 0, which makes ShowPhantling hide their slots.
    // Without a host all three slots are hidden.
    std::uint32_t ids[kPhantlingSlots] = {};
    int n = 0;
    if (m_pHost != nullptr) {
        if (m_pHost->GetLeader() != 0)
            ids[n++] = m_pHost->GetLeader();
        for (std::uint32_t idDeputy : m_pHost->GetDeputies())
            if (idDeputy != 0)
                ids[n++] = idDeputy;
    }
    for (int i = 0; i < kPhantlingSlots; ++i)
        ShowPhantling(i, ids[i]);
}

void CDlgStatusHead::ShowSlotControls(SPhantlingSlot& slot, bool bShow) {
    // The values are those of Win32's SW_SHOW (5) and SW_HIDE (0); the ShowDialog calls in this
    // class use the same pair.
    const int nCmd = bShow ? 5 : 0;
    // The controls have different types, so the list names their common base explicitly; a bare
    // braced list of mixed pointers would not compile.
    for (CYvBaseWindow* p : std::initializer_list<CYvCtrl*>{
             &slot.face, &slot.life, &slot.exp, &slot.level, &slot.name, &slot.stars, &slot.base})
        p->ShowWindow(nCmd);
}

// Gives the slot a new Phantling, or hides it for id 0 or an id the hero does not have. The range
// is checked first because Slot() turns an index outside the range into slot 0, which would
// overwrite the main Phantling.
void CDlgStatusHead::ShowPhantling(int nSlot, std::uint32_t idPhantling) {
    if (nSlot < 0 || nSlot >= kPhantlingSlots)
        return;
    SPhantlingSlot& slot = Slot(nSlot);
    // Stored before the lookup, so the slot remembers an id even when its Phantling cannot be
    // found; GetFlyTip looks it up afresh and copes with a null result.
    slot.id = idPhantling;
    const CPhantling* pPhantling = idPhantling != 0 ? g_objHero.GetPhantling(idPhantling) : nullptr;
    if (pPhantling == nullptr) {
        ShowSlotControls(slot, false);
        return;
    }
    ShowSlotControls(slot, true);
    const CPhantling& p = *pPhantling;

    slot.face.ClearPicture();
    slot.face.SetFrame(p.GetLife() == 0 ? 1 : 0);
    slot.face.SetBackGroundAni("");
    slot.face.SetPicture(std::to_string(p.GetFace()).c_str(), 0, false);

    slot.life.SetBarValue(p.GetLife(), HEAD_BAR_LIFE, Fraction(p.GetLife(), p.GetMaxLife()));
    slot.name.SetWindowTextA(ShortName(p.GetShownName()).c_str());
    const std::uint64_t u64Exp = p.GetExp();
    slot.exp.SetBarValue(
        static_cast<std::uint32_t>(u64Exp), HEAD_BAR_EXP,
        Fraction(static_cast<double>(u64Exp), static_cast<double>(p.GetLevelUpExp())));
    SetPicText(slot.level, slot.strLevel, HEAD_TEXT_LEVEL, p.GetLevel());
    // Whole hundreds of the score: 1250 shows as 12, and anything below 100 as 0.
    SetPicText(slot.stars, slot.strStars, HEAD_TEXT_STARS, p.GetScore() / 100U);
}

void CDlgStatusHead::ShowHeroBless() {
    m_hero.face.AddFgEffect(kHeroBless);
}

void CDlgStatusHead::ShowPhantlingBless(int nSlot) {
    // Slots count from 1 here but from 0 in Slot(). Other numbers must be dropped before that
    // call, since Slot() would send them to the first portrait.
    if (nSlot >= 1 && nSlot <= kPhantlingSlots)
        Slot(nSlot - 1).face.AddFgEffect(kPhantlingBless);
}

// Tests the hero's bars first, then the slots, and stops at the first hit. On success either text
// or idPhantling is filled, and that is how ShowFlyTip chooses between a plain tip and the
// Phantling's card. x and y are written only when the result is true.
bool CDlgStatusHead::GetFlyTip(POINT cursor, std::string& text, int& x, int& y,
                               std::uint32_t& idPhantling) {
    text.clear();
    idPhantling = 0;
    CHero& hero = g_objHero;
    if (Over(m_hero.exp, cursor)) {
        // At the top level both numbers are shown as 0, in line with the empty bar that
        // RefreshHero sets.
        const bool bTop = hero.GetLevel() >= kTopLevel;
        text = TipText(HEAD_TEXT_EXP, bTop ? 0 : static_cast<std::uint64_t>(hero.GetExp()),
                       bTop ? 0 : hero.GetNextLevelExp());
        BottomRight(m_hero.exp, x, y);
        return true;
    }
    if (Over(m_hero.stamina, cursor)) {
        text = TipText(HEAD_TEXT_STAMINA, hero.GetStamina(), hero.GetMaxStamina());
        BottomRight(m_hero.stamina, x, y);
        return true;
    }
    if (Over(m_hero.life, cursor)) {
        text = TipText(HEAD_TEXT_LIFE, static_cast<std::uint32_t>(hero.GetHeroLife()),
                       static_cast<std::uint32_t>(hero.GetMaxLife()));
        BottomRight(m_hero.life, x, y);
        return true;
    }
    if (Over(m_hero.mana, cursor)) {
        text = TipText(HEAD_TEXT_MANA, static_cast<std::uint32_t>(hero.GetMana()),
                       static_cast<std::uint32_t>(hero.GetMaxMana()));
        BottomRight(m_hero.mana, x, y);
        return true;
    }
    // This runs every frame: the Phantling is looked up only once the
    // cursor is over one of its slot's controls.
    for (SPhantlingSlot& slot : m_slots) {
        CMyYvImage* pUnder = nullptr;
        for (CMyYvImage* pCtrl : {&slot.face, &slot.life, &slot.exp})
            if (Over(*pCtrl, cursor)) {
                pUnder = pCtrl;
                break;
            }
        // An empty slot, or one whose Phantling is gone, does not end the search; the next slot is
        // tried.
        if (pUnder == nullptr || slot.id == 0)
            continue;
        const CPhantling* p = hero.GetPhantling(slot.id);
        if (p == nullptr)
            continue;
        // The portrait leaves the text empty and passes back the id; the two bars do the opposite.
        if (pUnder == &slot.face)
            idPhantling = slot.id;
        else if (pUnder == &slot.life)
            text = TipText(HEAD_TEXT_LIFE, p->GetLife(), p->GetMaxLife());
        else
            text = TipText(HEAD_TEXT_EXP, p->GetExp(), p->GetLevelUpExp());
        BottomRight(*pUnder, x, y);
        return true;
    }
    return false;
}

void CDlgStatusHead::ShowFlyTip() {
    std::string text;
    int x = 0;
    int y = 0;
    std::uint32_t idPhantling = 0;
    if (!GetFlyTip(YvGuiMgrQuery()->GetCursorPos(), text, x, y, idPhantling))
        return;
    // The lookup is repeated with an id that GetFlyTip has just found among the hero's Phantlings.
    if (idPhantling != 0) {
        CPhantlingTip().Show(g_objHero.GetPhantling(idPhantling), x, y, false);
        return;
    }
    CTipWnd tip;
    // A box as wide as its one line: a wrapped text has no width to wrap
    // in a box that takes its width from its texts.
    tip.AddBoxAt(x, y, kStatusHeadTipColour);
    tip.AddText(text.c_str(), kStatusHeadTipColour, 0, kTipFont);
    tip.Show();
}

// Does nothing during a battle. In the experience ball's mouse mode the click feeds the hero and
// restores the normal mode; in any other mode it toggles the equipment window.
void CDlgStatusHead::OnHeroFace() {
    if (BattleRuns())
        return;
    IUiMainDlg* main = UiMainDlg();
    if (main != nullptr && main->GetMouseMode() == kMouseModeExpBall) {
        g_objHero.SetCursorItemLock(false);
        CMsgExpBall msg;
        if (msg.Create(g_objHero.GetID(), HEAD_EXPBALL_HERO, HEAD_EXPBALL_HERO_VALUE))
            msg.Send();
        main->ChangeMouseMode(kMouseModeNormal);
        return;
    }
    if (m_pEquipment != nullptr)
        m_pEquipment->ShowDialog(m_pEquipment->IsWindowVisible() ? 0 : 5);
}

// Common path of the three Phantling portraits. Outside the experience ball's mouse mode the id,
// even 0, goes on to OpenPhantlingWindow. Inside it, 0 means there is no target: the click is
// ignored and the mode stays on, so the player can still pick another portrait.
void CDlgStatusHead::OnPhantlingFace(std::uint32_t idPhantling) {
    IUiMainDlg* main = UiMainDlg();
    if (main == nullptr || main->GetMouseMode() != kMouseModeExpBall) {
        OpenPhantlingWindow(idPhantling);
        return;
    }
    if (idPhantling == 0)
        return;
    // The cursor's item is read before the mode ends: ending it lets go of
    // the item.
    const CItem* pItem = g_objHero.GetItem(g_objHero.GetCursorItem(), true);
    // The amount depends on the item on the cursor: the fixed 1800 for item type 8003030, or the
    // experience stored in a crystal.
    std::uint32_t dwAmount = 0;
    if (pItem != nullptr) {
        if (pItem->GetType() == HEAD_EXPBALL_ITEM)
            dwAmount = HEAD_EXPBALL_ITEM_VALUE;
        else if (pItem->IsExpCrystal())
            dwAmount = pItem->GetStoredExp();
    }
    main->ChangeMouseMode(kMouseModeNormal);
    // The mode has already ended at this point, so a missing item leaves the cursor back in normal
    // use and sends nothing.
    if (pItem == nullptr)
        return;
    CMsgExpBall msg;
    if (msg.Create(idPhantling, HEAD_EXPBALL_PHANTLING, dwAmount))
        msg.Send();
    g_objHero.SetCursorItemLock(false);
}

void CDlgStatusHead::OnMainPhantlingFace() {
    OnPhantlingFace(m_pHost != nullptr ? m_pHost->GetLeader() : 0);
}

void CDlgStatusHead::OnDeputyFace1() {
    OnPhantlingFace(m_pHost != nullptr ? m_pHost->GetDeputies()[0] : 0);
}

void CDlgStatusHead::OnDeputyFace2() {
    OnPhantlingFace(m_pHost != nullptr ? m_pHost->GetDeputies()[1] : 0);
}

// Opens, closes or switches the Phantling window. Id 0 simply toggles it; a click on the Phantling
// already selected in the open window closes it; any other id opens the window if needed and
// selects that Phantling.
void CDlgStatusHead::OpenPhantlingWindow(std::uint32_t idPhantling) {
    if (BattleRuns() || m_pHost == nullptr)
        return;
    // The window is hidden before the visibility tests below, so a click made in observe mode
    // leads to the opening branches instead of being taken for a request to close.
    if (m_pHost->IsObserveMode())
        m_pHost->ShowDialog(0);
    m_pHost->SetObserveFlags(false, false, false);
    if (idPhantling == 0) {
        m_pHost->ShowDialog(m_pHost->IsWindowVisible() ? 0 : 5);
        return;
    }
    if (m_pHost->IsWindowVisible() && m_pHost->GetSelectedPhantling() == idPhantling) {
        m_pHost->ShowDialog(0);
        return;
    }
    if (!m_pHost->IsWindowVisible())
        m_pHost->ShowDialog(5);
    // Selection is the last step, after the window has been shown and refreshed, so the clicked
    // Phantling has the final say over what this call leaves selected.
    m_pHost->Refresh();
    m_pHost->SelectPhantling(idPhantling);
}
