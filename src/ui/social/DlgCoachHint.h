#pragma once
// The coach hint (dialog 528) over the coach experience icon: the minutes
// left of the share and what it is worth, and the level a coach asks for.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <functional>

class CCoachExpGraspIcon;

enum : unsigned {
    COACHHINT_IDC_FIRST = 4012,
    COACHHINT_IDC_SECOND = 4013,
    COACHHINT_IDC_THIRD = 4015,
    COACHHINT_IDC_IMAGE = 4014,
    COACHHINT_IDC_CLOSE = 4017,
};

class CDlgCoachHint : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCoachHint;
    static constexpr unsigned OWNER = 130;

    // The status icon bar's coach experience icon, or null when it holds
    // none.
    using IconFn = std::function<CCoachExpGraspIcon*()>;

    CDlgCoachHint() : CMyYvDialog(IDD) {}
    void SetIconSource(IconFn fn) { m_fnIcon = std::move(fn); }

    YV_DIALOG_HOOKS();

    // The three hints; nothing while hidden.
    void Refresh() override;
    void OnClose();

    // The level the third hint asks for at the hero's level.
    static int AskedLevel(int nHeroLevel);

    const std::string& GetHint(int n) const;

private:
    CCoachExpGraspIcon* Icon() const { return m_fnIcon ? m_fnIcon() : nullptr; }

    CMyYvStatic m_staHint[3];
    CMyYvImage m_imgClew;
    CMyYvButton m_btnClose;
    IconFn m_fnIcon;
};
