#include "ui/items/DlgAmountInput.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvFaces.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int AMOUNTINPUT_BAG_SIZE = 40;
// Where the goods' icons stand, as the bag's cells show them.
constexpr const char* kItemIconAni = "ani/ItemMinIcon.Ani";
constexpr std::uint32_t AMOUNTINPUT_TEXT_BAG_FULL = 250174;
constexpr std::uint32_t AMOUNTINPUT_TEXT_BAG_ROOM = 250177;
constexpr std::uint32_t AMOUNTINPUT_TEXT_MAX = 250178;
constexpr std::uint32_t AMOUNTINPUT_TEXT_CURRENCY = 250179;
constexpr std::uint32_t AMOUNTINPUT_TEXT_LABEL1 = 250175;
constexpr std::uint32_t AMOUNTINPUT_TEXT_LABEL2 = 250176;
constexpr DWORD AMOUNTINPUT_EDIT_COLOUR = 0xFFFFFF;
// The purchase with the second currency: the record's first word is 10, the
// type and the hero follow, the amount stands in the data word.
constexpr std::uint32_t AMOUNTINPUT_BUY_MARK = 10;
constexpr int AMOUNTINPUT_ACT_BUY = 53;
// The edit holds at most this many characters.
constexpr std::size_t AMOUNTINPUT_EDIT_SIZE = 63;

// The typed text as a number: leading blanks, then digits. No digits read
// as 0; a minus sign or a number past 32 bits reads as the largest value,
// which no maximum allows (a wrapped number must not buy a small amount).
unsigned AmountInputRead(const std::string& text) {
    const std::string cut = text.substr(0, AMOUNTINPUT_EDIT_SIZE);
    std::size_t i = cut.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    if (cut[i] == '-')
        return UINT32_MAX;
    if (cut[i] == '+')
        ++i;
    std::uint64_t n = 0;
    for (; i < cut.size() && cut[i] >= '0' && cut[i] <= '9'; ++i) {
        n = n * 10 + static_cast<unsigned>(cut[i] - '0');
        if (n > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<unsigned>(n);
}

} // namespace

void CDlgAmountInput::DoDataExchange() {
    DDX_Control(AMOUNTINPUT_IDC_PICTURE, m_btnPicture);
    DDX_Control(AMOUNTINPUT_IDC_NAME, m_staName);
    DDX_Control(AMOUNTINPUT_IDC_LABEL1, m_staLabel1);
    DDX_Control(AMOUNTINPUT_IDC_LABEL2, m_staLabel2);
    DDX_Control(AMOUNTINPUT_IDC_LIMIT, m_staLimit);
    DDX_Control(AMOUNTINPUT_IDC_MAX_LINE, m_staMaxLine);
    DDX_Control(AMOUNTINPUT_IDC_EDIT, m_edtAmount);
    DDX_Control(AMOUNTINPUT_IDC_ADD2, m_btnAdd2);
    DDX_Control(AMOUNTINPUT_IDC_ADD5, m_btnAdd5);
    DDX_Control(AMOUNTINPUT_IDC_ADD10, m_btnAdd10);
    DDX_Control(AMOUNTINPUT_IDC_MAX, m_btnMax);
    DDX_Control(AMOUNTINPUT_IDC_OK, m_btnOk);
    DDX_Control(AMOUNTINPUT_IDC_CANCEL, m_btnCancel);
}

void CDlgAmountInput::MessageMap() {
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_ADD2, [this] { AddToAmount(2); });
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_ADD5, [this] { AddToAmount(5); });
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_ADD10, [this] { AddToAmount(10); });
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_MAX, [this] { SetMaxAmount(); });
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_OK, [this] { OnOk(); });
    PushMsgMap(WM_COMMAND, AMOUNTINPUT_IDC_CANCEL, [this] { OnCancel(); });
}

int CDlgAmountInput::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnPicture, m_staName, m_staLabel1, m_staLabel2, m_staLimit, m_staMaxLine,
             m_edtAmount, m_btnAdd2, m_btnAdd5, m_btnAdd10, m_btnMax, m_btnOk, m_btnCancel);
    m_edtAmount.SetFontColor(AMOUNTINPUT_EDIT_COLOUR);
    return 1;
}

int CDlgAmountInput::Show() {
    const int nShown = CMyYvDialog::Show();
    // The type's picture in the picture control's place; without one the
    // goods' own tile, as the bag shows them, its name kept inside the box.
    if (nShown != 0 && m_idType != 0) {
        char szSection[32];
        std::snprintf(szSection, sizeof szSection, "Item%u", m_idType);
        m_btnPicture.SetBackGroundAni(szSection);
        if (GameDataSetQuery()->GetDataAni(kControlAni, szSection, 1) == nullptr) {
            RECT rc{};
            m_btnPicture.GetWindowRect(rc);
            yvgui::ShowPictureOrTile(kItemIconAni, szSection, 0, rc, m_strName);
        }
    }
    return nShown;
}

void CDlgAmountInput::Open(std::uint32_t idType) {
    if (idType == 0)
        return;
    const int nBag = g_objHero.GetItemAmount();
    if (nBag >= AMOUNTINPUT_BAG_SIZE) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(AMOUNTINPUT_TEXT_BAG_FULL),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        return;
    }
    ShowDialog(5);
    BringWindowToTop();
    m_idType = idType;
    // What an earlier type filled goes: a type without a record must not
    // be bought up to the last type's maximum.
    m_nMax = 0;
    m_idLimitText = 0;
    m_strName.clear();
    m_strMaxLine.clear();
    SItemTypeInfo info;
    if (!GetItemTypeInfo(idType, info, "CDlgAmountInput")) {
        LogMsg("amount input: item type %u has no record", idType);
        return;
    }
    m_strName = info.szName;
    m_staName.SetWindowTextA(m_strName.c_str());
    // The box never names the control ("Item"): a type without a picture
    // shows its goods' tile (Show), whose name stays inside the box.
    m_btnPicture.SetWindowTextA("");
    m_staLabel1.SetWindowTextA(GameDataSetQuery()->GetStr(AMOUNTINPUT_TEXT_LABEL1));
    // The price line names the price a piece costs: without it the player
    // buys blind.
    char szPrice[128];
    SafeFormat(szPrice, GameDataSetQuery()->GetStr(AMOUNTINPUT_TEXT_LABEL2),
               static_cast<unsigned>(info.dwPrice2));
    m_staLabel2.SetWindowTextA(szPrice);
    const unsigned nRoom = static_cast<unsigned>(AMOUNTINPUT_BAG_SIZE - nBag);
    const std::uint64_t u64Affordable =
        info.dwPrice2 == 0 ? nRoom : g_objHero.GetEmoney() / info.dwPrice2;
    if (u64Affordable >= nRoom) {
        m_nMax = nRoom;
        m_idLimitText = AMOUNTINPUT_TEXT_BAG_ROOM;
    } else {
        m_nMax = static_cast<unsigned>(u64Affordable);
        m_idLimitText = AMOUNTINPUT_TEXT_CURRENCY;
    }
    char szLine[256];
    SafeFormat(szLine, GameDataSetQuery()->GetStr(AMOUNTINPUT_TEXT_MAX), m_nMax, m_strName.c_str());
    m_strMaxLine = szLine;
    m_staLimit.SetWindowTextA(GameDataSetQuery()->GetStr(m_idLimitText));
    m_staMaxLine.SetWindowTextA(m_strMaxLine.c_str());
    SetAmountText("1");
}

void CDlgAmountInput::AddToAmount(unsigned nStep) {
    // No limit here: OK checks the amount.
    const std::uint64_t u64 = static_cast<std::uint64_t>(AmountInputRead(GetAmountText())) + nStep;
    SetAmountText(std::to_string(u64 > UINT32_MAX ? UINT32_MAX : u64));
}

void CDlgAmountInput::SetMaxAmount() {
    SetAmountText(std::to_string(m_nMax));
}

void CDlgAmountInput::OnOk() {
    const unsigned nAmount = AmountInputRead(GetAmountText());
    if (nAmount >= 1 && nAmount <= m_nMax) {
        CMsgItem msg;
        if (msg.Create(AMOUNTINPUT_BUY_MARK, m_idType, g_objHero.GetID(), nAmount,
                       AMOUNTINPUT_ACT_BUY))
            msg.Send();
        ShowDialog(0);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_PUBLISH, static_cast<int>(m_idType));
    SetAmountText("1");
}
