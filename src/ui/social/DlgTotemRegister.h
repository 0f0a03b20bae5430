#pragma once
// The totem registration window (dialog 357): a Phantling dropped on the
// portrait shows as a turning model with its score and species and is
// registered with the legion's totem, or, when it already serves, its
// registration is cancelled. The server's answers move it through its
// modes: 1 waiting for a Phantling, 2 one chosen, 3 registered, 4 the
// server's text; 5 and 6 start over.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <cstdint>
#include <memory>
#include <string>

class CDummy;
class CDlgCorpsTotem;

enum : unsigned {
    TOTEMREG_IDC_PORTRAIT = 1456,
    TOTEMREG_IDC_NAME = 1978,
    TOTEMREG_IDC_TITLE = 1457,
    TOTEMREG_IDC_FIRST = 2425,
    TOTEMREG_IDC_SCORE = 2424,
    TOTEMREG_IDC_SPECIES = 2421,
    TOTEMREG_IDC_SERVES = 2434,
    TOTEMREG_IDC_SERVES2 = 2435,
    TOTEMREG_IDC_DONE = 2422,
    TOTEMREG_IDC_DONE_SPECIES = 2423,
    TOTEMREG_IDC_DONE_VALUE = 2432,
    TOTEMREG_IDC_ANSWER = 2426,
    TOTEMREG_IDC_ANSWER_TEXT = 2433,
    TOTEMREG_IDC_CONFIRM = 1979,
    TOTEMREG_IDC_REFUSE = 1980,
    TOTEMREG_IDC_REFUSE2 = 1259,
    TOTEMREG_IDC_CLOSE = 1116,
    TOTEMREG_IDC_MINE = 1981,
    TOTEMREG_IDC_HELP = 1115,
};

class CDlgTotemRegister : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTotemRegister;
    static constexpr unsigned OWNER = IDD_CDlgCorps;

    CDlgTotemRegister();
    ~CDlgTotemRegister() override;

    void SetDetailWindow(CDlgCorpsTotem* pDetail) { m_pDetail = pDetail; }

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

    // Nothing while hidden; see the class comment for the modes.
    void SetMode(int nMode);
    int GetMode() const { return m_ucMode; }
    // A Phantling dropped (or given) with its look: one scoring 500 or more
    // is chosen, a lower one refused with a red line.
    void SelectPhantling(std::uint32_t dwLook, std::uint32_t idPhantling);
    std::uint32_t GetSelected() const { return m_idSelected; }
    bool HasPreview() const { return m_pPreview != nullptr; }
    void OnConfirm();
    void OnMyTotem();
    // UI 153: the kept Phantling's registration cancelled.
    void CancelRegister();
    void KeepCancel(std::uint32_t idPhantling) { m_idCancel = idPhantling; }
    std::uint32_t GetCancel() const { return m_idCancel; }
    const std::string& GetText(unsigned nCtrlId) const {
        return socialui::CtrlText(*this, nCtrlId);
    }
    bool IsShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }

private:
    void OnHidden() override;

    void ClearSelection();
    // The preview exists from the first press on the portrait until the
    // window is hidden.
    void CreatePreview();

    CDlgCorpsTotem* m_pDetail = nullptr;
    std::uint8_t m_ucMode = 1;
    std::unique_ptr<CDummy> m_pPreview;
    std::uint32_t m_idSelected = 0;
    std::uint32_t m_idCancel = 0;

    CMyYvImage m_imgPortrait;
    CMyYvStatic m_staName;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staFirst;
    CMyYvStatic m_staScore;
    CMyYvStatic m_staSpecies;
    CMyYvStatic m_staServes;
    CMyYvStatic m_staServes2;
    CMyYvStatic m_staDone;
    CMyYvStatic m_staDoneSpecies;
    CMyYvStatic m_staDoneValue;
    CMyYvStatic m_staAnswer;
    CMyYvStatic m_staAnswerText;
    CMyYvButton m_btnConfirm;
    CMyYvButton m_btnRefuse;
    CMyYvButton m_btnRefuse2;
    CMyYvButton m_btnMine;
};
