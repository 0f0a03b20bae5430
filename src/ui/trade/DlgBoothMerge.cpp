/*
 * Offers the takeover of a booth business for the hero's legion or for the hero. At showing, the
 * buttons are enabled by ownership and leadership, and the handlers check these again when
 * clicked. The legion way posts its request at once if the legion's funds suffice, while the
 * personal way leads to the payment window, where the funds are checked.
 */
#include "ui/trade/DlgBoothMerge.h"

#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

namespace {
constexpr std::uint32_t MERGE_TEXT_DETAILS = 250140;
constexpr std::uint32_t MERGE_TEXT_OWN_LEGION = 250153;
constexpr std::uint32_t MERGE_TEXT_NOT_LEADER = 250154;
constexpr std::uint32_t MERGE_TEXT_LEGION_POOR = 250155;
constexpr std::uint32_t MERGE_TEXT_OWN_PERSONAL = 250152;
} // namespace

void CDlgBoothMerge::DoDataExchange() {
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_LEGION, m_btnLegion);
    DDX_Control(IDC_PERSONAL, m_btnPersonal);
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgBoothMerge::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_LEGION, [this] { OnLegionMerge(); });
    PushMsgMap(WM_COMMAND, IDC_PERSONAL, [this] { OnPersonalMerge(); });
}

int CDlgBoothMerge::OnInitDialog() {
    SetUpOnce();
    m_staText.SetMutiLine(1);
    AddShown(m_staText, m_btnLegion, m_btnPersonal, m_btnHelp, m_frame);
    return 1;
}

void CDlgBoothMerge::OnShown() {
    Fill();
}

void CDlgBoothMerge::Fill() {
    m_btnPersonal.EnableWindow(!boothbusiness::HeroIsPersonalOwner());
    // The legion button needs both conditions: the legion does not own the business yet and the
    // hero leads it. Funds play no part here, so a leader whose legion is too poor learns it only
    // from the click.
    m_btnLegion.EnableWindow(!boothbusiness::HeroIsLegionOwner() &&
                             boothbusiness::HeroLeadsLegion());
    m_staText.SetWindowTextA(boothbusiness::DetailsText(MERGE_TEXT_DETAILS).c_str());
}

void CDlgBoothMerge::OnLegionMerge() {
    // Zero stands for no refusal. The first reason that holds wins, in the order ownership,
    // leadership, funds, so a hero who does not lead the legion is never told about its funds.
    std::uint32_t idRefusal = 0;
    if (boothbusiness::HeroIsLegionOwner())
        idRefusal = MERGE_TEXT_OWN_LEGION;
    else if (!boothbusiness::HeroLeadsLegion())
        idRefusal = MERGE_TEXT_NOT_LEADER;
    else if (g_objHero.GetSyndicateFunds() < g_objHero.GetBusinessFunds())
        idRefusal = MERGE_TEXT_LEGION_POOR;
    if (idRefusal != 0) {
        boothbusiness::RedLine(idRefusal, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    PostCmdToMainWnd(UICMD_ASK_BOOTH_44, 0);
    ShowDialog(0);
}

void CDlgBoothMerge::OnPersonalMerge() {
    if (boothbusiness::HeroIsPersonalOwner()) {
        boothbusiness::RedLine(MERGE_TEXT_OWN_PERSONAL, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    PostCmdToMainWnd(UICMD_SHOW_BOOTH_RENT_SECOND, 0);
    ShowDialog(0);
}
