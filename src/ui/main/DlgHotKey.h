#pragma once
// The hot-key editor (dialog 231): binds key combinations to the game's
// hot-key actions in the process-wide table the main dialog keeps with the
// character's settings and matches every key against.
#include "gui/HotKeyCtrl.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <string>

// The combination's text: the modifier's prefix ("CTRL + "), then the key
// as one character when it is a digit or a letter (codes 48 to 90).
std::string HotKeyText(int nModifier, int nVirtualKey);

class CDlgHotKey : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgHotKey;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_HOTKEY = 1274,
        IDC_BINDING = 1265,
        IDC_CATEGORIES = 1579,
        IDC_ACTIONS = 1580,
        IDC_DELETE = 1582,
        IDC_CLOSE = 1263,
        IDC_X = 1264,
        IDC_RESTORE = 1578,
        IDC_CHANGE = 1583,
        IDC_HELP = 1667,
        IDC_TRIGGER = 1266,
    };

    CDlgHotKey() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();
    // Takes the combination the hot-key control holds as the candidate,
    // then draws it.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnChange();
    void OnRestore();
    void OnDelete();
    void OnTrigger();
    // A row of a list was chosen: a category refills the actions with its
    // own; the binding of the chosen action shows.
    void OnCategoryChosen();
    void OnActionChosen(int nRow);

    const std::string& GetCandidateText() const { return m_strCandidate; }
    std::string GetBindingText() const { return m_staBinding.GetWindowText(); }
    int GetCategory() const;
    int GetAction() const;

private:
    void OnShown() override;

    void FillActions(int nCategory);
    void TakeHotKeyControl();

    CHotKeyCtrl m_ctrlHotKey;
    CMyYvStatic m_staBinding;
    CMyYvList m_lstCategories;
    CMyYvList m_lstActions;
    std::array<CMyYvButton, 7> m_btn;
    std::uint16_t m_wKey = 0;
    std::uint16_t m_wModifier = 0;
    std::string m_strCandidate;
};
