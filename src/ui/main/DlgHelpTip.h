#pragma once
// The help tips (dialog 272): a small help icon at the bottom left of the
// screen that expands into a centred help panel with a link to more help on
// the web, a tips switch and tip pages.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <string>

class CDlgHelpTip : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgHelpTip;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_COLLAPSE_C = 1430,
        IDC_MORE = 1431,
        IDC_ICON = 1432,
        IDC_CLOSE = 1433,
        IDC_TIPS = 1434,
        IDC_PREV = 1435,
        IDC_NEXT = 1436,
        // The panel's text: the help's first words, or the tip of the page.
        IDC_TEXT = 1437,
    };

    CDlgHelpTip() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();

    // Back to the help icon: tips flag and page cleared; the window
    // shown small at the bottom left.
    void Collapse();
    // The help panel at the screen's centre.
    void Expand();
    void OnMoreHelp();
    void OnPrevious();
    void OnNext();

    bool IsTipsOn() const { return m_nTips != 0; }
    // What the panel shows: the tip of the page once Tips is on, else the
    // help's first words.
    std::string GetText() const;
    int GetPage() const { return m_nPage; }
    // The link "more help" opens: [OemHelp] url of "ini/oem.ini", else
    // text 10367.
    static std::string MoreHelpLink();

private:
    std::array<CMyYvButton, 7> m_btn;
    CMyYvButton& Button(unsigned nId);
    void ShowPanelButtons(bool bShow);
    void ShowTips();
    void ShowText();
    CMyYvStatic m_staText;
    int m_nTips = 0;
    int m_nPage = 0;
};
