/*
 * Shows the hero's nine counters beside their labels. The labels are set once at the start, while
 * Refresh reads the values anew from the hero's buffer.
 */
#include "ui/main/DlgValuePanel.h"

#include "role/Hero.h"
#include "ui/base/UiBaseShared.h"
#include "window/WinMsg.h"

#include <string>

void CDlgValuePanel::DoDataExchange() {
    for (int k = 0; k < kCounters; ++k) {
        // Labels and values alternate in the ids: counter 0 has 3254 and 3255, counter 8 has 3270
        // and 3271.
        DDX_Control(VALUEPANEL_IDC_FIRST_LABEL + 2U * static_cast<unsigned>(k), Label(k));
        DDX_Control(VALUEPANEL_IDC_FIRST_LABEL + 2U * static_cast<unsigned>(k) + 1U, Value(k));
    }
}

int CDlgValuePanel::OnInitDialog() {
    SetUpOnce();
    for (int k = 0; k < kCounters; ++k) {
        AddShown(Label(k), Value(k));
        // Text ids run on without gaps, 251100 to 251108.
        Label(k).SetWindowTextA(
            uibase::Str(VALUEPANEL_TEXT_FIRST_LABEL + static_cast<unsigned>(k)));
    }
    return 1;
}

void CDlgValuePanel::Refresh() {
    CMyYvDialog::Refresh();
    // The server's values are 16-bit unsigned: 65535 stays 65535.
    const std::uint16_t* pCounters = g_objHero.GetTitleBuffer();
    for (int k = 0; k < kCounters; ++k)
        Value(k).SetWindowTextA(std::to_string(static_cast<int>(pCounters[k])).c_str());
}

void CDlgValuePanel::OnShown() {
    Refresh();
}
