/*
 * Lets the player buy life or mana reserve and keeps the amount within what still fits. Open sets
 * the kind, and the hint, the limits and the request all follow from it. The amount lives only in
 * the edit field: typing, the add buttons and MAX all pass through ClampAmount, and OnOK reads it
 * back, checks it and sends the request. Nothing is credited here; OnRefilled shows the result
 * from the hero's values.
 */
#include "ui/main/DlgBlessSupply.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgReserveRefill.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgHpMpState.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>

namespace {

constexpr const char* kBlessLifeEffect = "Bless_HP02";
constexpr const char* kBlessManaEffect = "Bless_MP02";
constexpr int kBlessAmountChars = 10;

void BlessRedLine(const char* pszText) {
    g_objChatMsgList.AddMsg(pszText, BLESS_CHAT_CHANNEL, CHAT_COLOUR_RED);
}

// Any kind but life reads the mana reserve, so callers rule out other kinds first. Negative values
// become 0, since a cast of -1 would give 4294967295.
std::uint32_t ReserveOf(int nKind) {
    const int n = nKind == CDlgBlessSupply::RESERVE_LIFE ? g_objHero.GetReserveLife()
                                                         : g_objHero.GetReserveMana();
    return static_cast<std::uint32_t>(std::max(n, 0));
}

} // namespace

std::uint32_t CDlgBlessSupply::Room(int nKind) {
    if (nKind != RESERVE_LIFE && nKind != RESERVE_MANA)
        return 0;
    const auto limit = static_cast<std::uint32_t>(std::max(g_objHero.GetReserveLimit(), 0));
    const std::uint32_t reserve = ReserveOf(nKind);
    // The comparison keeps the unsigned subtraction from wrapping when the reserve is above the
    // limit. With a limit of 30000, a reserve of 28000 leaves 2000 and one of 31000 leaves 0.
    return reserve < limit ? limit - reserve : 0;
}

void CDlgBlessSupply::DoDataExchange() {
    DDX_Control(BLESS_IDC_HINT, m_staHint);
    DDX_Control(BLESS_IDC_ICON, m_imgIcon);
    DDX_Control(BLESS_IDC_AMOUNT, m_edtAmount);
    DDX_Control(BLESS_IDC_ADD_1000, m_btnAdd1000);
    DDX_Control(BLESS_IDC_ADD_5000, m_btnAdd5000);
    DDX_Control(BLESS_IDC_ADD_10000, m_btnAdd10000);
    DDX_Control(BLESS_IDC_MAX, m_btnMax);
    DDX_Control(BLESS_IDC_OK, m_btnOk);
    // Only the close button has an id here; title and help are passed as 0.
    BindFrame(m_frame, 0, 0, BLESS_IDC_CLOSE);
}

void CDlgBlessSupply::MessageMap() {
    PushMsgMap(WM_COMMAND, BLESS_IDC_ADD_1000, [this] { OnAdd(1000); });
    PushMsgMap(WM_COMMAND, BLESS_IDC_ADD_5000, [this] { OnAdd(5000); });
    PushMsgMap(WM_COMMAND, BLESS_IDC_ADD_10000, [this] { OnAdd(10000); });
    PushMsgMap(WM_COMMAND, BLESS_IDC_MAX, [this] { OnMax(); });
    PushMsgMap(WM_COMMAND, BLESS_IDC_OK, [this] { OnOK(); });
}

int CDlgBlessSupply::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staHint, m_imgIcon, m_edtAmount, m_btnAdd1000, m_btnAdd5000, m_btnAdd10000, m_btnMax,
             m_btnOk, m_frame);
    m_staHint.SetMutiLine(1);
    // Only a plain number of at most ten digits (with the separators this
    // window writes itself).
    m_edtAmount.SetNumberRange(0, 9999999999LL);
    m_edtAmount.SetMoneyType(true);
    return 1;
}

void CDlgBlessSupply::OnHidden() {
    // Both effects go, because the kind may have changed while the window was open.
    m_imgIcon.DeleteFgEffect(kBlessLifeEffect);
    m_imgIcon.DeleteFgEffect(kBlessManaEffect);
}

LRESULT CDlgBlessSupply::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Corrects the amount as it is typed, so OnOK does not compare it with the room from above
    // again.
    if (IsTypedIn(msg, wParam, BLESS_IDC_AMOUNT)) {
        ClampAmount();
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

bool CDlgBlessSupply::Open(int nKind) {
    if (nKind != RESERVE_LIFE && nKind != RESERVE_MANA)
        return false;
    // An active battle refuses the window unless the hero is still entering it.
    if (QueryDefaultBattle()->IsActive() && !g_objHero.IsEnteringBattle())
        return false;
    ShowDialog(5);
    BringWindowToTop();
    m_nKind = nKind;
    if (m_pState != nullptr)
        m_pState->UpdateStateIcons();
    // Must follow both ShowDialog and the new kind: Refresh leaves the hint alone while the window
    // is hidden or has no kind.
    Refresh();
    m_edtAmount.SetFocus();
    return true;
}

void CDlgBlessSupply::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || m_nKind == RESERVE_NONE)
        return;
    const std::string name =
        std::string(g_objHero.GetReserveTypeText(g_objHero.GetReserveType())) +
        uibase::Str(m_nKind == RESERVE_LIFE ? BLESS_TEXT_LIFE : BLESS_TEXT_MANA);
    uibase::SetFormatted<512>(m_staHint, BLESS_TEXT_HINT, name.c_str(), ReserveOf(m_nKind),
                              Room(m_nKind));
    // Every refresh of the visible window drops the typed amount, also the one after a refill.
    m_edtAmount.SetWindowTextA("");
}

void CDlgBlessSupply::SetAmount(std::uint64_t n) {
    m_edtAmount.SetWindowTextA(GroupedNumber(n).c_str());
}

void CDlgBlessSupply::ClampAmount() {
    const std::int64_t n = m_edtAmount.GetNumber();
    const std::uint32_t room = Room(m_nKind);
    // Compared in 64 bits, as the field takes up to 9999999999, more than 32 bits hold.
    if (n <= static_cast<std::int64_t>(room))
        return;
    SetAmount(room);
    char line[256];
    SafeFormat(line, uibase::Str(BLESS_TEXT_TOO_MUCH), uibase::Str(BLESS_TEXT_ROOM),
               GroupedNumber(room));
    BlessRedLine(line);
}

void CDlgBlessSupply::OnAdd(std::uint32_t dwMore) {
    // A negative reading counts as 0. With 1500 in the field and room for 6000, adding 5000 gives
    // 6500, which ClampAmount brings down to 6000 with a red line.
    SetAmount(static_cast<std::uint64_t>(std::max<std::int64_t>(m_edtAmount.GetNumber(), 0)) +
              dwMore);
    ClampAmount();
}

void CDlgBlessSupply::OnMax() {
    // A full reserve writes 0 here, which OnOK then refuses as no amount.
    SetAmount(Room(m_nKind));
    ClampAmount();
}

void CDlgBlessSupply::OnOK() {
    if (g_objHero.GetLevel() < CDlgHpMpState::kFirstLevel) {
        BlessRedLine(uibase::Str(BLESS_TEXT_LEVEL));
        return;
    }
    const std::int64_t amount = m_edtAmount.GetNumber();
    if (amount <= 0) {
        BlessRedLine(uibase::Str(BLESS_TEXT_NO_AMOUNT));
        return;
    }
    const bool bLife = m_nKind == RESERVE_LIFE;
    const int nMax = bLife ? g_objHero.GetMaxLife() : g_objHero.GetMaxMana();
    // The least purchase is a fifth of the maximum, rounded down, or the room if that is smaller,
    // so a nearly full reserve can still be topped up. A maximum of 5003 asks for 1000, but with
    // room for 300 only 300.
    const auto least =
        std::min(static_cast<std::uint32_t>(std::floor(std::max(nMax, 0) * 0.2)), Room(m_nKind));
    if (static_cast<std::uint64_t>(amount) < least) {
        BlessRedLine(uibase::Str(bLife ? BLESS_TEXT_LIFE_TOO_LITTLE : BLESS_TEXT_MANA_TOO_LITTLE));
        return;
    }
    // With no room the minimum above is 0, so a positive amount gets past it and is refused here
    // with the proper text.
    if (Room(m_nKind) == 0) {
        BlessRedLine(uibase::Str(bLife ? BLESS_TEXT_LIFE_FULL : BLESS_TEXT_MANA_FULL));
        return;
    }
    // One point of reserve is checked against one unit of money.
    if (g_objHero.GetMoney() < static_cast<std::uint64_t>(amount)) {
        BlessRedLine(uibase::Str(BLESS_TEXT_NO_MONEY));
        return;
    }
    CMsgReserveRefill msg;
    // The message takes 32 bits; without the cap 4294967296 would be cast to 0.
    if (msg.Create(bLife ? RESERVEREFILL_BUY_LIFE : RESERVEREFILL_BUY_MANA, 0,
                   static_cast<std::uint32_t>(std::min<std::int64_t>(amount, UINT32_MAX))))
        msg.Send();
}

void CDlgBlessSupply::OnRefilled(int nKind, std::uint32_t /*dwAmount*/) {
    // Room reads the hero, so the new reserves must be stored there before this runs. The state
    // window closes once both are full, even if this window is hidden.
    if (Room(RESERVE_LIFE) == 0 && Room(RESERVE_MANA) == 0 && m_pState != nullptr &&
        m_pState->IsWindowVisible())
        m_pState->ShowDialog(0);
    if (!IsWindowVisible())
        return;
    m_imgIcon.AddFgEffect(nKind == RESERVE_LIFE ? kBlessLifeEffect : kBlessManaEffect);
    Refresh();
}
