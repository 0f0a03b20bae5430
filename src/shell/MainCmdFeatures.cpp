// The feature rows of the command table: the questions the legion, capture
// cage and auction features ask through the shared box, the pick modes of
// the coach icons, the red lines of the training ground, the exams and the
// sell limit, the windows the features show or hide, the danger edge of a
// special region, the kept auto-run destination and the security
// password's failure boxes.
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "ui/base/DlgMessageBox.h"
#include "world/AutoRun.h"

#include <cstdint>

using namespace shellshared;

namespace {

struct SFeatureAskRow {
    std::uint32_t nCmd;
    int nKind;
    std::uint32_t idText; // 0: the box shows no text
};
// The rows that only ask through the shared box.
constexpr SFeatureAskRow kFeatureAskRows[] = {{UICMD_ASK_KIND60, 60, 0},
                                              {UICMD_ASK_KIND102, 102, 0},
                                              {UICMD_CAGE_FULL_ASK, 150, 201621},
                                              {UICMD_ASK_KIND205, 205, 251085}};

struct SFeaturePickRow {
    std::uint32_t nCmd;
    int nMode;
};
// The rows that only set a mouse mode: the coach picks and the normal
// cursor.
constexpr SFeaturePickRow kFeaturePickRows[] = {
    {UICMD_PICK_MODE_28, 28}, {UICMD_PICK_MODE_29, 29}, {UICMD_MOUSE_NORMAL, 1}};

struct SFeatureLineRow {
    std::uint32_t nCmd;
    std::uint32_t idText;
    int nChannel;
};
// The rows that only write a red line.
constexpr SFeatureLineRow kFeatureLineRows[] = {
    {UICMD_SELL_LIMIT, 160319, CHAT_CHANNEL_SYSTEM},
    {UICMD_TRAIN_HINT, 170061, CHAT_CHANNEL_HINT_SECOND},
    {UICMD_TRAIN_END, 170074, CHAT_CHANNEL_SYSTEM},
};

struct SFeatureCloseRow {
    std::uint32_t nCmd;
    std::uint32_t idText;
};
// The fusion window closed by the server, each with its red line.
constexpr SFeatureCloseRow kFusionCloseRows[] = {{UICMD_FUSION_CLOSED_3, 160134},
                                                 {UICMD_FUSION_CLOSED_10, 160138},
                                                 {UICMD_FUSION_CLOSED_23, 160348}};

struct SFeatureShowRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// The rows that only show one window.
constexpr SFeatureShowRow kFeatureShowRows[] = {
    {UICMD_SHOW_SECURITY_PROMPT, 376}, // the security prompt
    {UICMD_REVIVE_SHOW, 424},          // revive
    {UICMD_GEM_INLAY_SHOW, 229},       // gem inlay
    {UICMD_AUCTION_SELL_SHOW, 418},    // auction sell page
    {UICMD_TIP_SHOW, 495},             // tip
    {UICMD_SYN_APPOINT, 399},          // legion appointment
    {UICMD_AUCTION_INCOME_SHOW, 419},  // auction income
    {UICMD_AUCTION_PENDING_SHOW, 434}, // auction pending items
    {UICMD_GREET_REPLY_SHOW, 527},     // greeting reply
    {UICMD_ALCHEMY_SHOW, 458},         // alchemy
    {UICMD_FUSION_SHOW, 475},          // fusion
    {UICMD_PRIVATE_CHAT_NOTICE, 531},  // private-chat notice
};

struct SFeatureExamRow {
    std::uint32_t nCmd;
    unsigned nDialogId;
};
// The practice and exam windows shown with the exam's opening line.
constexpr SFeatureExamRow kFeatureExamRows[] = {{UICMD_EXAM_B_SHOW, 404}, {UICMD_EXAM_A_SHOW, 413}};
constexpr std::uint32_t TEXT_EXAM_OPENS = 251055;

constexpr unsigned DLG_COAT_EXCHANGE = 403;
constexpr unsigned DLG_REVIVE = 424;
constexpr unsigned DLG_BLESS_ACCOUNT = 425;
constexpr unsigned DLG_NOBLE_DONATE = 411;
constexpr unsigned DLG_MERIT_RANK = 412;
constexpr unsigned DLG_FUSION = 475;
constexpr unsigned DLG_GROWTH_DICE = 476;

// The team follow ended: its question goes, the follow stops.
constexpr int MSGBOX_TEAM_FOLLOW = 39;

// The legion request question: the request kind picks its text.
constexpr int MSGBOX_SYN_REQUEST = 66;
struct SSynRequestText {
    int nRequest;
    std::uint32_t idText;
};
constexpr SSynRequestText kSynRequestTexts[] = {
    {31, 200103}, {33, 200117}, {35, 200122}, {37, 200126}};

// The security password failed: a box, and for the last try a log-out.
constexpr std::uint32_t TEXT_SECURITY_ERROR = 250347;
constexpr std::uint32_t TEXT_SECURITY_FATAL = 250346;
constexpr int LOG_OUT_SECURITY = 3;

constexpr int CARD_POINT_RESET = 50014;

// The danger of a special region: the red edge stays while the hero is in
// it; the entry and the exit each play once.
constexpr char kDangerIn[] = "danger_in";
constexpr char kDangerRed[] = "danger_red";
constexpr char kDangerOut[] = "danger_out";

std::uint32_t SynRequestText(int nRequest) {
    for (const SSynRequestText& row : kSynRequestTexts)
        if (row.nRequest == nRequest)
            return row.idText;
    return 0;
}

} // namespace

void COrlentDlg::SetFeatureCommands() {
    for (const SFeatureAskRow& row : kFeatureAskRows)
        SetCommand(row.nCmd, [this, nKind = row.nKind, idText = row.idText](int) {
            AskInBox(nKind, idText);
        });
    for (const SFeaturePickRow& row : kFeaturePickRows)
        SetCommand(row.nCmd, [this, nMode = row.nMode](int) { SetMouseMode(nMode, 1); });
    for (const SFeatureLineRow& row : kFeatureLineRows)
        SetCommand(row.nCmd, [idText = row.idText, nChannel = row.nChannel](int) {
            g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
        });
    for (const SFeatureShowRow& row : kFeatureShowRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) { ShowGameWindow(nId, true); });

    for (const SFeatureExamRow& row : kFeatureExamRows)
        SetCommand(row.nCmd, [this, nId = row.nDialogId](int) {
            ShowGameWindow(nId, true);
            g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_EXAM_OPENS), CHAT_CHANNEL_SYSTEM,
                                    CHAT_COLOUR_RED);
        });
    for (const SFeatureCloseRow& row : kFusionCloseRows)
        SetCommand(row.nCmd, [this, idText = row.idText](int) {
            ShowGameWindow(DLG_FUSION, false);
            g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND,
                                    CHAT_COLOUR_RED);
        });
    for (std::uint32_t nCmd : {UICMD_GROWTH_DICE_SHOW_A, UICMD_GROWTH_DICE_SHOW_B})
        SetCommand(nCmd, [this](int) {
            PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
            ShowGameWindow(DLG_PHANTLING_HOST, false);
            ShowGameWindow(DLG_GROWTH_DICE, true);
        });
    for (std::uint32_t nCmd :
         {UICMD_GROWTH_DICE_AFTER_FUSION_22, UICMD_GROWTH_DICE_AFTER_FUSION_21})
        SetCommand(nCmd, [this](int) {
            PostMainDlgCmd(UICMD_PHANTLING_CHANGED, 0);
            ShowGameWindow(DLG_FUSION, false);
            ShowGameWindow(DLG_GROWTH_DICE, true);
        });
    SetCommand(UICMD_NOBLE_DONATE_TOGGLE, [this](int) {
        ShowGameWindow(DLG_MERIT_RANK, false);
        ShowGameWindow(DLG_NOBLE_DONATE, !GameWindowShown(DLG_NOBLE_DONATE));
    });
    SetCommand(UICMD_VIEWED_BOOTH_CLOSE, [this](int) {
        ShowGameWindow(DLG_BOOTH_VIEW, false);
        ShowGameWindow(DLG_LONG_BOOTH_VIEW, false);
    });
    SetCommand(UICMD_TEAM_FOLLOW_END, [this](int) {
        PostMainDlgCmd(UICMD_TEAM_CONFIRM, 0);
        m_dlgMsgBox.CloseKind(MSGBOX_TEAM_FOLLOW);
    });
    SetCommand(UICMD_SYN_REQUEST_ASK, [this](int nRequest) {
        const std::uint32_t idText = SynRequestText(nRequest);
        if (idText == 0)
            return;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(idText), g_objHero.GetSynData().GetRequestName());
        SMsgBoxParam param;
        param.nKind = MSGBOX_SYN_REQUEST;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_SECURITY_ERROR, [](int) {
        ShellErrorBox(TEXT_SECURITY_ERROR, CHero::DataSetText(TEXT_SECURITY_ERROR), "");
    });
    SetCommand(UICMD_SECURITY_FATAL, [](int) {
        ShellErrorBox(TEXT_SECURITY_FATAL, CHero::DataSetText(TEXT_SECURITY_FATAL), "");
        PostMainDlgCmd(UICMD_SYSTEM, LOG_OUT_SECURITY);
    });
    SetCommand(UICMD_COAT_EXCHANGE_OPEN, [this](int) {
        ShowGameWindow(DLG_COAT_EXCHANGE, true);
        m_dlgHeroBag.ShowDialog(true);
    });
    SetCommand(UICMD_REVIVE_CLOSE, [this](int) {
        ShowGameWindow(DLG_REVIVE, false);
        ShowGameWindow(DLG_BLESS_ACCOUNT, false);
    });
    SetCommand(UICMD_DANGER_ENTER, [this](int) {
        const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
        m_effectSet.AddEffect(at, kDangerIn, false);
        m_effectSet.AddEffect(at, kDangerRed, true);
        g_objHero.SetDanger();
    });
    SetCommand(UICMD_DANGER_EFFECT, [this](int) {
        if (g_objHero.IsInDanger()) {
            const int at[2] = {m_ptScreenCentre.x, m_ptScreenCentre.y};
            m_effectSet.AddEffect(at, kDangerOut, false);
        }
        m_effectSet.RemoveEffect(kDangerRed);
        g_objHero.ClearDanger();
    });
    // The kept destination: walked to again after the battle UI, or after a
    // landing unless the team's follow question is up. A member who does
    // not lead follows the leader instead.
    SetCommand(UICMD_SEEK_RESUME, [this](int) {
        if (m_bSeekPending)
            QueryAutoRun().RunTo(m_ptSeek.x, m_ptSeek.y, m_strSeekName.c_str());
    });
    SetCommand(UICMD_SEEK_RETRY, [this](int) {
        if (!m_bSeekPending || m_dlgMsgBox.IsShowingKind(MSGBOX_LINK_TARGET))
            return;
        if (g_objHero.GetTeamMemberAmount() > 0 && !g_objHero.IsTeamLeader()) {
            m_bSeekPending = false;
            m_ptSeek = POINT{};
            m_strSeekName.clear();
            return;
        }
        QueryAutoRun().RunTo(m_ptSeek.x, m_ptSeek.y, m_strSeekName.c_str());
    });
    SetCommand(UICMD_TOP_PETS, [](int) { g_objHero.UpdateTopPets(); });
    SetCommand(UICMD_ADD_CARD_50014, [](int) {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(CARD_POINT_RESET);
    });
}
