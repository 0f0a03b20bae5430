/*
 * Picks how a Phantling's next experience ball is paid for, shows that choice and sends it. Open
 * and Recheck both go through ChooseWay, which leaves its result in m_nWay and m_idItem;
 * ShowChoice draws from those two and OnOK sends from them. The level the ball would bring is not
 * worked out here: ShowChoice asks the server while m_fExpectedLevel is 0, and SetExpectedLevel
 * stores the answer and draws again. An item in use is also marked in the bag grid, so a new
 * choice and the hiding of the window both take the old mark off.
 */
#include "ui/main/DlgExpBall.h"

#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgExpBall.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvItemGrid.h"
#include "window/WinMsg.h"

#include <string>

namespace {

// Serves both as the value FindExpCrystal is given and as the experience shown for a bought
// crystal.
constexpr std::uint32_t EXPBALL_CRYSTAL_VALUE = 1800;
constexpr std::uint32_t EXPBALL_ITEM_TYPE = 8003030;
constexpr std::uint64_t EXPBALL_PRICE_FIRST = 19;
constexpr std::uint64_t EXPBALL_PRICE_LATER = 30;
// With 0 or 1 uses the crystal and the first price apply, with 2 to 4 the later price, and from 5
// on no way is offered.
constexpr std::uint32_t EXPBALL_CHEAP_USES = 2;
constexpr std::uint32_t EXPBALL_DAILY_USES = 5;
constexpr std::int64_t EXPBALL_LEVEL_LEAD = 3;
constexpr int EXPBALL_MSGBOX_NO_WAY = 2999;
constexpr std::uint32_t TEXT_EXPBALL_NO_WAY = 160463;
constexpr std::uint32_t TEXT_EXPBALL_CRYSTAL = 160452;
constexpr std::uint32_t TEXT_EXPBALL_RESULT_FIRST = 160453; // way 1; ways 2-4 follow
constexpr int EXPBALL_SOUND = 50008;
constexpr int EXPBALL_ASK_LEVEL = 4;
constexpr int EXPBALL_FOLLOW = 1;

// The 2055 sub-type each way sends on OK.
constexpr int kExpBallSubType[] = {0, 11, 13, 2, 12};

// Builds a throwaway item of the type just to read its name; a type that cannot be created gives
// an empty name.
std::string ExpBallTypeName(std::uint32_t idType) {
    CItem item;
    return item.Create(1, idType) ? std::string(item.m_szName) : std::string();
}

} // namespace

void CDlgExpBall::DoDataExchange() {
    DDX_Control(EXPBALL_IDC_RESULT, m_staResult);
    DDX_Control(EXPBALL_IDC_BALL_TEXT, m_staBallText);
    DDX_Control(EXPBALL_IDC_BALL, m_imgBall);
    DDX_Control(EXPBALL_IDC_OK, m_btnOk);
    DDX_Control(EXPBALL_IDC_CANCEL, m_btnCancel);
}

void CDlgExpBall::MessageMap() {
    MapCloseButton(EXPBALL_IDC_CANCEL);
    PushMsgMap(WM_COMMAND, EXPBALL_IDC_OK, [this] { OnOK(); });
}

int CDlgExpBall::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staResult, m_staBallText, m_imgBall, m_btnOk, m_btnCancel);
    m_staResult.SetMutiLine(1);
    return 1;
}

// m_idItem has to keep the marked item, since ReleaseItem has nothing else to tell it which mark
// to take off. Without a grid only the cursor item is set.
void CDlgExpBall::UseItem(std::uint32_t idItem) {
    m_idItem = idItem;
    g_objHero.SetCursorItem(idItem);
    if (m_pBagGrid != nullptr && idItem != 0)
        m_pBagGrid->AddPutInItem(static_cast<int>(idItem));
}

void CDlgExpBall::ReleaseItem() {
    if (m_pBagGrid != nullptr && m_idItem != 0)
        m_pBagGrid->RemovePutInItem(static_cast<int>(m_idItem));
}

// Tries the ways in a fixed order and returns true when one fits. The old item is released first
// because the choice overwrites m_idItem. With 1 use and no crystal, a balance of 19 buys the
// ball, while 18 falls back to a ball item. With 3 uses the ball item comes first, and buying
// needs a balance of 30.
bool CDlgExpBall::ChooseWay(std::uint32_t idPhantling) {
    ReleaseItem();
    const CPhantling* pPhantling = g_objHero.GetPhantling(idPhantling);
    if (pPhantling == nullptr)
        return false;
    m_nWay = EXPBALL_WAY_NONE;
    m_idItem = 0;
    // The difference is taken in signed 64 bits so that a Phantling below the hero gives a
    // negative number instead of wrapping. With the hero at 50, a Phantling at 52 may still take a
    // ball and one at 53 may not.
    if (static_cast<std::int64_t>(pPhantling->GetLevel()) -
            static_cast<std::int64_t>(g_objHero.GetLevel()) >=
        EXPBALL_LEVEL_LEAD) {
        g_objHero.SetCursorItem(0);
        return false;
    }
    // A count not yet received reads as the day's balls all taken.
    const auto dwUses = static_cast<std::uint32_t>(pPhantling->m_nCrystal);
    const std::uint64_t u64Balance = g_objHero.GetEmoney();
    const CItem* pBallItem = g_objHero.GetItemByType(EXPBALL_ITEM_TYPE);
    // A way by an item of the bag, or by buying the ball.
    const auto useWay = [this](int nWay, const CItem& item) {
        m_nWay = nWay;
        UseItem(item.m_id);
    };
    const auto buyWay = [this](int nWay) {
        m_nWay = nWay;
        g_objHero.SetCursorItem(0);
        g_objHero.SetExpBallBought(true);
    };
    if (dwUses < EXPBALL_CHEAP_USES) {
        const CItem* pCrystal =
            g_objHero.GetItem(g_objHero.FindExpCrystal(EXPBALL_CRYSTAL_VALUE), true);
        if (pCrystal != nullptr)
            useWay(EXPBALL_WAY_CRYSTAL, *pCrystal);
        else if (u64Balance >= EXPBALL_PRICE_FIRST)
            buyWay(EXPBALL_WAY_BUY);
        else if (pBallItem != nullptr)
            useWay(EXPBALL_WAY_ITEM, *pBallItem);
    } else if (dwUses < EXPBALL_DAILY_USES) {
        if (pBallItem != nullptr)
            useWay(EXPBALL_WAY_ITEM, *pBallItem);
        else if (u64Balance >= EXPBALL_PRICE_LATER)
            buyWay(EXPBALL_WAY_BUY_LATER);
    }
    return m_nWay != EXPBALL_WAY_NONE;
}

void CDlgExpBall::Open(std::uint32_t idPhantling) {
    if (g_objHero.GetPhantling(idPhantling) == nullptr) {
        m_idPhantling = 0;
        m_nWay = EXPBALL_WAY_NONE;
        m_fExpectedLevel = 0;
        return;
    }
    m_idPhantling = idPhantling;
    // Zero makes ShowChoice ask the server afresh instead of showing the level of the Phantling
    // opened before.
    m_fExpectedLevel = 0;
    if (!ChooseWay(idPhantling)) {
        ShowMainMsgBox(EXPBALL_MSGBOX_NO_WAY, CHero::DataSetText(TEXT_EXPBALL_NO_WAY));
        return;
    }
    // A window already up is redrawn here; a hidden one draws its choice from OnShown.
    if (IsWindowVisible())
        ShowChoice();
    else
        ShowDialog(5);
}

void CDlgExpBall::SetExpectedLevel(std::uint32_t idPhantling, float fLevel) {
    // The answer came: later ones of the kind are the hero's own again.
    m_bLevelRequested = false;
    // m_idPhantling is 0 while the window is closed, so without the test for 0 an answer carrying
    // 0 would match it. An answer for a Phantling other than the one shown is dropped.
    if (idPhantling == 0 || idPhantling != m_idPhantling)
        return;
    m_fExpectedLevel = fLevel;
    ShowChoice();
}

void CDlgExpBall::Recheck() {
    if (!IsWindowVisible())
        return;
    // The way may differ from the one shown before, for example a purchase once the crystal has
    // left the bag. With no Phantling or no way left the window closes.
    if (g_objHero.GetPhantling(m_idPhantling) == nullptr || !ChooseWay(m_idPhantling)) {
        ShowDialog(0);
        return;
    }
    ShowChoice();
}

void CDlgExpBall::Refresh() {
    CMyYvDialog::Refresh();
    Recheck();
}

void CDlgExpBall::ShowChoice() {
    const CPhantling* pPhantling = g_objHero.GetPhantling(m_idPhantling);
    if (pPhantling == nullptr)
        return;
    char szText[512];
    // The server is asked with this value unless a crystal from the bag is used, which brings its
    // own stored experience.
    std::uint32_t dwAskValue = EXPBALL_CRYSTAL_VALUE;
    switch (m_nWay) {
    case EXPBALL_WAY_CRYSTAL: {
        const CItem* pItem = g_objHero.GetItem(m_idItem, false);
        if (pItem == nullptr)
            return;
        m_imgBall.SetItemPicture(ITEMTYPE_EXP_CRYSTAL);
        SafeFormat(szText, CHero::DataSetText(TEXT_EXPBALL_CRYSTAL), pItem->GetStoredExp(),
                   pItem->m_szName);
        m_staBallText.SetWindowTextA(szText);
        dwAskValue = pItem->GetStoredExp();
        break;
    }
    case EXPBALL_WAY_BUY:
        m_imgBall.SetItemPicture(ITEMTYPE_EXP_CRYSTAL);
        SafeFormat(szText, CHero::DataSetText(TEXT_EXPBALL_CRYSTAL), EXPBALL_CRYSTAL_VALUE,
                   ExpBallTypeName(ITEMTYPE_EXP_CRYSTAL));
        m_staBallText.SetWindowTextA(szText);
        break;
    case EXPBALL_WAY_ITEM: {
        const CItem* pItem = g_objHero.GetItem(m_idItem, false);
        if (pItem == nullptr)
            return;
        m_imgBall.SetItemPicture(EXPBALL_ITEM_TYPE);
        m_staBallText.SetWindowTextA(pItem->m_szName);
        break;
    }
    case EXPBALL_WAY_BUY_LATER:
        m_imgBall.SetItemPicture(EXPBALL_ITEM_TYPE);
        m_staBallText.SetWindowTextA(ExpBallTypeName(EXPBALL_ITEM_TYPE).c_str());
        break;
    default:
        m_imgBall.ClearPicture();
        m_staBallText.SetWindowTextA("");
        m_staResult.SetWindowTextA("");
        return;
    }
    if (m_fExpectedLevel > 0) {
        // A need of 0 becomes 1 to keep the division defined. The present level is shown with its
        // fraction: level 12 with 300 of 1200 experience gives 12.25.
        std::uint64_t u64Need = pPhantling->GetLevelUpExp();
        if (u64Need == 0)
            u64Need = 1;
        const double dLevel = pPhantling->GetLevel() + static_cast<double>(pPhantling->m_i64Exp) /
                                                           static_cast<double>(u64Need);
        // The text follows the way: way 3 takes 160453 + 2 = 160455. Way none has already returned
        // in the switch, so the subtraction cannot go below zero.
        SafeFormat(szText,
                   CHero::DataSetText(TEXT_EXPBALL_RESULT_FIRST +
                                      static_cast<std::uint32_t>(m_nWay - EXPBALL_WAY_CRYSTAL)),
                   pPhantling->GetShownName(), dLevel, static_cast<double>(m_fExpectedLevel));
        m_staResult.SetWindowTextA(szText);
        return;
    }
    CMsgExpBall msg;
    if (msg.Create(m_idPhantling, EXPBALL_ASK_LEVEL, dwAskValue)) {
        // Raised before the send, so that it already stands when the answer comes;
        // SetExpectedLevel lowers it.
        m_bLevelRequested = true;
        msg.Send();
    }
    m_staResult.SetWindowTextA("");
}

void CDlgExpBall::OnOK() {
    if (m_nWay != EXPBALL_WAY_NONE) {
        const int nSubType = kExpBallSubType[m_nWay];
        // The ways that use up an item send its id; the ways paid from the balance send 0.
        const std::uint32_t dwValue =
            m_nWay == EXPBALL_WAY_CRYSTAL || m_nWay == EXPBALL_WAY_ITEM ? m_idItem : 0;
        CMsgExpBall msg;
        if (msg.Create(m_idPhantling, nSubType, dwValue) && msg.Send() &&
            m_nWay != EXPBALL_WAY_ITEM)
            if (IMsgBoxHost* pHost = MsgBoxHost())
                pHost->PlayEffectSound(EXPBALL_SOUND);
    }
    // OnHidden clears m_idPhantling, so this has to come before the window is hidden.
    g_objHero.TogglePetFollow(m_idPhantling, EXPBALL_FOLLOW);
    ShowDialog(0);
}

void CDlgExpBall::OnShown() {
    ShowChoice();
}

void CDlgExpBall::OnHidden() {
    m_idPhantling = 0;
    // ReleaseItem reads m_idItem, so clearing the id first would leave the mark in the grid.
    ReleaseItem();
    m_idItem = 0;
    m_nWay = EXPBALL_WAY_NONE;
    m_bLevelRequested = false;
    g_objHero.SetCursorItem(0);
}
