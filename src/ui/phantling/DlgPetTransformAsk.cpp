#include "ui/phantling/DlgPetTransformAsk.h"

#include "feature/CaptureCage.h"
#include "feature/ChatMsgList.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "window/WinMsg.h"

namespace {

constexpr std::uint32_t TEXT_TRANSFORM_QUESTION = 160324;
constexpr std::uint32_t TEXT_CATCH_GONE = 160325;

} // namespace

void CDlgPetTransformAsk::DoDataExchange() {
    m_ask.Bind(*this, {IDC_QUESTION, IDC_TRANSFORM, IDC_CANCEL});
}

void CDlgPetTransformAsk::MessageMap() {
    m_ask.Map(*this, [this] { OnTransform(); });
}

int CDlgPetTransformAsk::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    m_ask.Text().SetWindowTextA(CHero::DataSetText(TEXT_TRANSFORM_QUESTION));
    return 1;
}

void CDlgPetTransformAsk::OnHidden() {
    m_idPhantling = 0;
}

void CDlgPetTransformAsk::OnTransform() {
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // A new battle empties the catch list: the catch asked about is gone.
    if (m_pHost == nullptr || !cage.HasRecord(m_idPhantling)) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_CATCH_GONE), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        ShowDialog(0);
        return;
    }
    // Hidden and shown again, the host runs its showing with the lock set.
    m_pHost->ShowDialog(0);
    cage.SetCurRecordId(m_idPhantling);
    m_pHost->SetTransformLock(true);
    m_pHost->ShowDialog(5);
    ShowDialog(0);
}
