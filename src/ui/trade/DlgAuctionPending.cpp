/*
 * Shows the Phantlings the auction holds for the hero, one a row, and asks the server to give one
 * back when its picture is clicked. The rows keep no copy of the data: Refresh, Show and
 * OnTakeBack each look the Phantling up in the hero's auction record by row number. Refresh writes
 * the names and Show sets the faces, so a row is complete only after both have run.
 */
#include "ui/trade/DlgAuctionPending.h"

#include "feature/Auction.h"
#include "feature/Phantling.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <cstdio>

namespace {

constexpr int AUCTIONPENDING_OPT_TAKE_BACK = 13;

} // namespace

void CDlgAuctionPending::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(IDC_PICTURE[i], m_imgPet[i]);
        DDX_Control(IDC_NAME[i], m_staName[i]);
    }
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_HELP, m_btnHelp);
}

void CDlgAuctionPending::MessageMap() {
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, IDC_PICTURE[i], [this, i] { OnTakeBack(i); });
}

int CDlgAuctionPending::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_imgPet[i], m_staName[i]);
    }
    AddShown(m_frame, m_btnHelp);
    return 1;
}

void CDlgAuctionPending::OnShown() {
    Refresh();
}

void CDlgAuctionPending::Refresh() {
    CMyYvDialog::Refresh();
    const CAuction* pAuction = g_objHero.GetAuction();
    for (int i = 0; i < ROWS; ++i) {
        m_imgPet[i].ClearPicture();
        m_staName[i].SetWindowTextA("");
        const CPhantling* pPet = pAuction != nullptr ? pAuction->GetPhantling(i) : nullptr;
        if (pPet != nullptr)
            m_staName[i].SetWindowTextA(pPet->GetShownName());
    }
}

int CDlgAuctionPending::Show() {
    if (!IsWindowVisible())
        return 0;
    // Each held Phantling by its face, looked up each frame.
    const CAuction* pAuction = g_objHero.GetAuction();
    for (int i = 0; i < ROWS; ++i) {
        const CPhantling* pPet = pAuction != nullptr ? pAuction->GetPhantling(i) : nullptr;
        // An id of 0 counts as an empty row, the same as null. The loop goes on after it, so a gap
        // does not hide the rows below.
        if (pPet == nullptr || pPet->m_id == 0) {
            m_imgPet[i].ClearPicture();
            continue;
        }
        char sz[16];
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(pPet->GetFace()));
        m_imgPet[i].SetPicture(sz, 0, false, boothslots::PICTYPE_FACE);
    }
    return CMainWindow<IDD_CDlgAuctionPending, 130>::Show();
}

// The row is looked up again at the click, so the id sent is that of the Phantling now in the
// record. An empty row sends nothing.
void CDlgAuctionPending::OnTakeBack(int nRow) {
    const CAuction* pAuction = g_objHero.GetAuction();
    const CPhantling* pPet = pAuction != nullptr ? pAuction->GetPhantling(nRow) : nullptr;
    if (pPet == nullptr)
        return;
    CMsgAuctionOpt msg;
    if (msg.Create(AUCTIONPENDING_OPT_TAKE_BACK, pPet->m_id, 0, 0))
        msg.Send();
}
