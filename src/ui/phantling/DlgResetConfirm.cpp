/*
 * Asks the player once more before a point reset or a switch to manual mode, for the hero or for a
 * Phantling. Open stores the kind and the Phantling's id, showing the window writes the matching
 * question, and the confirm button passes the request to the hero's CPointReset. The same stored
 * pair serves the question and the request.
 */
#include "ui/phantling/DlgResetConfirm.h"

#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {

enum : unsigned {
    RESETCONFIRM_IDC_CONFIRM = 4267,
    RESETCONFIRM_IDC_CANCEL = 4268,
    RESETCONFIRM_IDC_TEXT = 4269,
    RESETCONFIRM_IDC_HELP = 4270,
    RESETCONFIRM_IDC_CLOSE = 4271,
};

constexpr std::uint32_t TEXT_HERO_RESET = 160614;
constexpr std::uint32_t TEXT_PHANTLING_RESET = 160615;
constexpr std::uint32_t TEXT_HERO_MANUAL = 160560;
constexpr std::uint32_t TEXT_PHANTLING_MANUAL = 160561;

} // namespace

// The kind and value are stored before the window is shown, because OnShown builds the text from
// them. The value is only read for the Phantling kinds.
void CDlgResetConfirm::Open(int nKind, std::uint32_t dwValue) {
    m_nKind = nKind;
    m_dwValue = dwValue;
    ShowDialog(5);
}

void CDlgResetConfirm::DoDataExchange() {
    m_ask.Bind(*this, {RESETCONFIRM_IDC_TEXT, RESETCONFIRM_IDC_CONFIRM, RESETCONFIRM_IDC_CANCEL});
    DDX_Control(RESETCONFIRM_IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, RESETCONFIRM_IDC_CLOSE);
}

void CDlgResetConfirm::MessageMap() {
    m_ask.Map(*this, [this] { OnConfirm(); });
}

int CDlgResetConfirm::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    AddShown(m_btnHelp, m_frame);
    return 1;
}

void CDlgResetConfirm::OnShown() {
    FillText();
}

void CDlgResetConfirm::FillText() {
    // Shared by both Phantling questions, which differ only in the format the name is put into.
    const auto NamedText = [this](std::uint32_t idText) {
        // A Phantling gone since the window was asked for keeps the old text.
        const CPhantling* pPhantling = g_objHero.GetPhantling(m_dwValue);
        if (pPhantling == nullptr)
            return;
        uibase::SetFormatted<512>(m_ask.Text(), idText, pPhantling->GetShownName());
    };
    switch (m_nKind) {
    case RESETCONFIRM_HERO_RESET:
        m_ask.Text().SetWindowTextA(CHero::DataSetText(TEXT_HERO_RESET));
        break;
    case RESETCONFIRM_PHANTLING_RESET:
        NamedText(TEXT_PHANTLING_RESET);
        break;
    case RESETCONFIRM_HERO_MANUAL:
        m_ask.Text().SetWindowTextA(CHero::DataSetText(TEXT_HERO_MANUAL));
        break;
    case RESETCONFIRM_PHANTLING_MANUAL:
        NamedText(TEXT_PHANTLING_MANUAL);
        break;
    default:
        break;
    }
}

// Sends the request for the stored kind and then closes the window, even if the Phantling is gone
// and nothing was sent. The Phantling is looked up again here because it may have left while the
// question stood open.
void CDlgResetConfirm::OnConfirm() {
    CPointReset& reset = g_objHero.GetPointReset();
    switch (m_nKind) {
    case RESETCONFIRM_HERO_RESET:
        reset.ResetHero();
        break;
    // A Phantling gone since the question was asked (released, traded) is
    // not asked for: the question still names the old one.
    case RESETCONFIRM_PHANTLING_RESET:
        if (g_objHero.GetPhantling(m_dwValue) != nullptr)
            reset.ResetPhantling(m_dwValue);
        break;
    case RESETCONFIRM_HERO_MANUAL:
        // The manual kinds only ever switch the mode on; neither takes points back through the
        // reset calls above.
        reset.SetHeroMode(true);
        break;
    case RESETCONFIRM_PHANTLING_MANUAL:
        if (g_objHero.GetPhantling(m_dwValue) != nullptr)
            reset.SetPhantlingMode(m_dwValue, true);
        break;
    default:
        break;
    }
    ShowDialog(0);
}
