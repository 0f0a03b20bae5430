#pragma once
// The combat-power tips window (dialog 465): a title and a few lines that
// explain one share of the hero's combat power, chosen by a tip kind 1-20.
// The equipment window and the combat-power windows open it; opening the
// kind it already shows closes it, and hiding it forgets the kind.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

constexpr unsigned POWERTIP_IDC_TITLE = 3478;
constexpr unsigned POWERTIP_IDC_TEXT = 3481;
constexpr unsigned POWERTIP_IDC_HELP = 3479;
constexpr unsigned POWERTIP_IDC_CLOSE = 3480;
// Title and body of kind k are texts POWERTIP_TEXT_TITLE + k and
// POWERTIP_TEXT_BODY + k.
constexpr unsigned POWERTIP_TEXT_TITLE = 201529;
constexpr unsigned POWERTIP_TEXT_BODY = 201409;
constexpr int POWERTIP_KIND_LEVEL = 1;
constexpr int POWERTIP_KIND_MAX = 20;

class CDlgBattlePowerTip : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBattlePowerTip;
    static constexpr unsigned OWNER = IDD_CDlgBattlePower;

    CDlgBattlePowerTip() : CMyYvDialog(IDD) {}

    // Shows kind 1-20 (other kinds do nothing); the kind it already shows
    // closes it instead. Windows that would cover it close first.
    void Open(int nKind);
    // The kind last opened; 0 once the window was hidden other than by
    // Open.
    int GetKind() const { return m_nKind; }
    // The windows of the combat-power family that give way to it (null:
    // none).
    void SetCoveringWindows(CMyYvDialog* pOther, CMyYvDialog* pDetail) {
        m_pOther = pOther;
        m_pDetail = pDetail;
    }

    CMyYvStatic& TitleText() { return m_frame.Title(); }
    CMyYvStatic& BodyText() { return m_staText; }

    YV_DIALOG_HOOKS();

private:
    void OnHidden() override;

    int m_nKind = 0;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staText;
    CMyYvDialog* m_pOther = nullptr;
    CMyYvDialog* m_pDetail = nullptr;
};
