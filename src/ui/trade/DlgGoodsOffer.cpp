/*
 * Offers three fixed goods and passes the chosen item type on to the amount input. The constant
 * table feeds it all: FillRows writes pictures, plus marks and texts at each showing, BuyRow takes
 * the type to buy, and ShowFlyTip the type to describe. The buy buttons and a right click on a
 * picture both end in BuyRow, which does nothing until SetAmountInput has supplied a window.
 */
#include "ui/trade/DlgGoodsOffer.h"

#include "role/Hero.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {
struct SGoodsOfferRow {
    std::uint32_t idType;
    int nPlus;
    std::uint32_t idText;
};
constexpr SGoodsOfferRow GOODSOFFER_ROWS[CDlgGoodsOffer::ROWS] = {
    {2010030, 1, 205003},
    {2010031, 2, 205004},
    {2010032, 3, 205005},
};
constexpr int GOODSOFFER_PICTURE_KIND = 1;
} // namespace

// The 0 for a row outside the table is what makes BuyRow stop.
std::uint32_t CDlgGoodsOffer::RowType(int nRow) {
    return nRow >= 0 && nRow < ROWS ? GOODSOFFER_ROWS[nRow].idType : 0;
}

void CDlgGoodsOffer::PreSetParam() {
    for (CMyYvImage& img : m_imgPicture)
        img.InitPicture(nullptr, GOODSOFFER_PICTURE_KIND, -1, -1);
}

void CDlgGoodsOffer::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        // The ids of a kind must run on without gaps in table order: row 1 uses picture 4022, text
        // 4025 and button 4028.
        const auto n = static_cast<unsigned>(i);
        DDX_Control(GOODSOFFER_IDC_PICTURE0 + n, m_imgPicture[i]);
        DDX_Control(GOODSOFFER_IDC_TEXT0 + n, m_staText[i]);
        DDX_Control(GOODSOFFER_IDC_BUY0 + n, m_btnBuy[i]);
    }
    BindFrame(m_frame, 0, GOODSOFFER_IDC_HELP, GOODSOFFER_IDC_CLOSE);
}

void CDlgGoodsOffer::MessageMap() {
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, GOODSOFFER_IDC_BUY0 + static_cast<unsigned>(i),
                   [this, i] { BuyRow(i); });
}

int CDlgGoodsOffer::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_imgPicture[i], m_staText[i], m_btnBuy[i]);
        m_staText[i].SetMutiLine(1);
    }
    AddShown(m_frame);
    return 1;
}

void CDlgGoodsOffer::OnShown() {
    FillRows();
}

// The test for a null hwnd keeps a message without a window from matching a picture that has no
// window either.
int CDlgGoodsOffer::PreTranslateMessage(MSG* pMsg) {
    // A right click on a picture buys its row: its press must not close the
    // window as a right click elsewhere does.
    if (pMsg != nullptr && (pMsg->message == WM_RBUTTONUP || pMsg->message == WM_RBUTTONDOWN))
        for (int i = 0; i < ROWS; ++i)
            if (pMsg->hwnd != nullptr && pMsg->hwnd == m_imgPicture[i].GetSafeHwnd()) {
                // Buying on the release alone makes one click open the amount input once; both
                // messages return 1 and never reach the base class.
                if (pMsg->message == WM_RBUTTONUP)
                    BuyRow(i);
                return 1;
            }
    return CMainWindow<IDD_CDlgGoodsOffer, 130>::PreTranslateMessage(pMsg);
}

void CDlgGoodsOffer::FillRows() {
    for (int i = 0; i < ROWS; ++i) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "Item%u", GOODSOFFER_ROWS[i].idType);
        // A missing picture leaves the control empty; the plus mark, which
        // setting a picture clears, follows either way.
        m_imgPicture[i].SetPicture(szName, 0, false, -1);
        m_imgPicture[i].ShowWindow(5);
        m_imgPicture[i].SetPlusLevel(GOODSOFFER_ROWS[i].nPlus);
        m_staText[i].SetWindowTextA(CHero::DataSetText(GOODSOFFER_ROWS[i].idText));
    }
}

void CDlgGoodsOffer::BuyRow(int nRow) {
    const std::uint32_t idType = RowType(nRow);
    if (idType != 0 && m_pAmountInput != nullptr)
        m_pAmountInput->Open(idType);
}

int CDlgGoodsOffer::Show() {
    const int r = CMainWindow<IDD_CDlgGoodsOffer, 130>::Show();
    ShowFlyTip();
    return r;
}

void CDlgGoodsOffer::ShowFlyTip() {
    // Cleared first, so GetTipType reports 0 when the window is hidden or the cursor is over no
    // picture.
    m_idTipType = 0;
    if (!IsWindowVisible())
        return;
    for (int i = 0; i < ROWS; ++i) {
        const CMyYvImage& picture = m_imgPicture[i];
        if (!picture.IsWindowVisible() || !IsCursorInWindow(&picture))
            continue;
        RECT rc{};
        picture.GetWindowRect(rc);
        CItemTipBuilder tip;
        tip.ShowItemTypeTip(GOODSOFFER_ROWS[i].idType, rc.right, rc.bottom, nullptr, nullptr);
        m_idTipType = GOODSOFFER_ROWS[i].idType;
        // At most one tip is shown in a pass, for the first row under the cursor.
        return;
    }
}
