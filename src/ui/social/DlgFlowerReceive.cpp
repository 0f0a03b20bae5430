/*
 * Shows the hero's last received flower gift and sends an answer to its giver. Refresh reads kind,
 * amount and sender from g_objHero each time, so the window keeps no copy of the gift. Thanking
 * and kissing differ only in the text id they pass to Answer, while contact hands the sender's
 * name to an installed handler. All three buttons end by hiding the window.
 */
#include "ui/social/DlgFlowerReceive.h"
#include "ui/base/UiBaseShared.h"

#include "foundation/SafeFormat.h"
#include "role/Hero.h"

#include <string>

namespace {

constexpr std::uint32_t TXT_FLOWERRECEIVE_LINE = 200549;
constexpr std::uint32_t TXT_FLOWERRECEIVE_THANK = 200531;
constexpr std::uint32_t TXT_FLOWERRECEIVE_KISS = 200532;
constexpr std::uint32_t TXT_FLOWERRECEIVE_NAMES[] = {200500, 200501, 200816, 200817};
constexpr std::size_t FLOWERRECEIVE_NAME_LIMIT = 99;

struct SFlowerReceiveBack {
    int nKind;
    int nAmount;
    const char* pszSection;
};
// Matched on the exact pair: kind 1 with 99 finds Flower_Receive99roseBG, while kind 1 with 100,
// or kind 0 with any amount, falls back to the plain background.
constexpr SFlowerReceiveBack kFlowerReceiveBacks[] = {
    {1, 999, "Flower_Receive999roseBG"},  {1, 99, "Flower_Receive99roseBG"},
    {2, 999, "Flower_Receive999lilyBG"},  {2, 99, "Flower_Receive99lilyBG"},
    {3, 999, "Flower_Receive999tulipBG"}, {3, 99, "Flower_Receive99tulipBG"},
};
constexpr char kFlowerReceiveBack[] = "Flower_ReceiveBG";

} // namespace

const char* CDlgFlowerReceive::BackgroundOf(int nKind, int nAmount) {
    for (const SFlowerReceiveBack& b : kFlowerReceiveBacks)
        if (b.nKind == nKind && b.nAmount == nAmount)
            return b.pszSection;
    return kFlowerReceiveBack;
}

void CDlgFlowerReceive::DoDataExchange() {
    DDX_Control(IDC_LINE, m_staLine);
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_THANK, m_btnThank);
    DDX_Control(IDC_KISS, m_btnKiss);
    DDX_Control(IDC_CONTACT, m_btnContact);
}

void CDlgFlowerReceive::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_THANK, [this] { OnThank(); });
    PushMsgMap(WM_COMMAND, IDC_KISS, [this] { OnKiss(); });
    PushMsgMap(WM_COMMAND, IDC_CONTACT, [this] { OnContact(); });
}

int CDlgFlowerReceive::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_staLine.SetMutiLine(1);
    AddShown(m_staLine, m_staTitle, m_btnThank, m_btnKiss, m_btnContact);
    return 1;
}

void CDlgFlowerReceive::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const int nKind = g_objHero.GetLastFlowerKind();
    const int nAmount = g_objHero.GetLastFlowerAmount();
    SetBackGroundAni(BackgroundOf(nKind, nAmount));
    std::string flower;
    // The kind indexes the name table, so only 0 to 3 may pass. Any other kind leaves the name
    // empty, and the line is still written with sender and amount.
    if (nKind >= 0 && nKind < static_cast<int>(std::size(TXT_FLOWERRECEIVE_NAMES))) {
        flower = CHero::DataSetText(TXT_FLOWERRECEIVE_NAMES[nKind]);
        if (flower.size() > FLOWERRECEIVE_NAME_LIMIT)
            flower.resize(FLOWERRECEIVE_NAME_LIMIT);
    }
    uibase::SetFormatted<512>(m_staLine, TXT_FLOWERRECEIVE_LINE, g_objHero.GetFlowerSender(),
                              nAmount, flower.c_str());
}

void CDlgFlowerReceive::Answer(std::uint32_t idText) {
    const char* pszGiver = g_objHero.GetFlowerSender();
    // Without a sender there is nobody to address, so no line is spoken, but the window still
    // closes.
    if (pszGiver != nullptr && *pszGiver != '\0')
        g_objHero.Talk(pszGiver, CHero::DataSetText(idText), "", kTalkColour, kTalkChannel, 0);
    ShowDialog(0);
}

void CDlgFlowerReceive::OnThank() {
    Answer(TXT_FLOWERRECEIVE_THANK);
}

void CDlgFlowerReceive::OnKiss() {
    Answer(TXT_FLOWERRECEIVE_KISS);
}

void CDlgFlowerReceive::OnContact() {
    if (m_fnContact)
        m_fnContact(g_objHero.GetFlowerSender());
    ShowDialog(0);
}
