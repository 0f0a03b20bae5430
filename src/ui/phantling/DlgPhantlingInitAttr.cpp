/*
 * Writes one Phantling's state into text controls. SetPhantling reads the values, formats them
 * into texts looked up by id and sets the controls bound in DoDataExchange. No pointer to the
 * Phantling is kept, so a changed value appears only with the next SetPhantling call.
 */
#include "ui/phantling/DlgPhantlingInitAttr.h"

#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "ui/phantling/PhantlingCharacteristic.h"

namespace {
constexpr std::uint32_t INIT_TEXT_IDENTITY = 251170;
constexpr std::uint32_t INIT_TEXT_NO_IDENTITY = 160226;
constexpr std::uint32_t INIT_TEXT_LOYALTY = 251171;
constexpr std::uint32_t INIT_TEXT_HUNGER = 251172;
constexpr std::uint32_t INIT_TEXT_MOOD = 251173;
constexpr std::uint32_t INIT_TEXT_CLEANLINESS = 251174;
constexpr std::uint32_t INIT_TEXT_PERSONALITY = 251175;
} // namespace

void CDlgPhantlingInitAttr::DoDataExchange() {
    // One running index fills m_statics: six named controls, then the seven of kInitialIds, 13 in
    // total. A further id needs a larger array.
    std::size_t n = 0;
    for (unsigned id :
         {IDC_IDENTITY, IDC_LOYALTY, IDC_MOOD, IDC_PERSONALITY, IDC_HUNGER, IDC_CLEANLINESS})
        DDX_Control(id, m_statics[n++]);
    for (unsigned id : kInitialIds)
        DDX_Control(id, m_statics[n++]);
}

int CDlgPhantlingInitAttr::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit())
        AddShown(m_statics);
    return 1;
}

void CDlgPhantlingInitAttr::SetPhantling(const CPhantling* p) {
    // A call before the controls are set up is dropped, not remembered.
    if (!IsInitDone())
        return;
    using phantlingtabs::Format;
    const unsigned nTag = p != nullptr ? p->GetIdentityTag() : 0;
    // Tag 0 of an existing Phantling selects the text without identity; with no Phantling the
    // ordinary text is formatted with 0.
    GetCtrl(IDC_IDENTITY)
        ->SetWindowTextA(p != nullptr && nTag == 0 ? phantlingtabs::Text(INIT_TEXT_NO_IDENTITY)
                                                   : Format(INIT_TEXT_IDENTITY, nTag).c_str());
    GetCtrl(IDC_LOYALTY)
        ->SetWindowTextA(Format(INIT_TEXT_LOYALTY, p != nullptr ? p->GetLoyalty() : 0).c_str());
    GetCtrl(IDC_MOOD)->SetWindowTextA(
        Format(INIT_TEXT_MOOD, p != nullptr ? p->GetMood() : 0).c_str());
    GetCtrl(IDC_HUNGER)
        ->SetWindowTextA(Format(INIT_TEXT_HUNGER, p != nullptr ? p->GetHunger() : 0).c_str());
    GetCtrl(IDC_CLEANLINESS)->SetWindowTextA(phantlingtabs::Text(INIT_TEXT_CLEANLINESS));
    // The personality has no value of its own: its text takes an empty one.
    char sz[256] = "";
    // A failed format leaves an empty text instead of a partial one.
    if (SafeFormat(sz, phantlingtabs::Text(INIT_TEXT_PERSONALITY), "") < 0)
        sz[0] = '\0';
    GetCtrl(IDC_PERSONALITY)->SetWindowTextA(sz);
    for (unsigned id : kInitialIds)
        GetCtrl(id)->SetWindowTextA("");
}

int CDlgPhantlingInitAttr::Show() {
    // A hidden tab must not make the attribute window show its tab buttons.
    if (!IsWindowVisible())
        return 0;
    if (m_pAttribute != nullptr)
        m_pAttribute->ShowTabButtons();
    return CMyYvDialog::Show();
}
