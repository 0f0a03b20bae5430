#pragma once
// The legion's texts for every member: the billboard (dialog 490) with its
// standing notice, which the leader rewrites, and the order editor (dialog
// 435), in which the leader writes a one-off order and a member reads the
// one received.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <string>

enum : unsigned {
    BILLBOARD_IDC_TITLE = 3686,
    BILLBOARD_IDC_NOTICE = 3683,
    BILLBOARD_IDC_EDIT = 2934,
    BILLBOARD_IDC_WRITE = 3680,
    BILLBOARD_IDC_SEND = 3682,
    BILLBOARD_IDC_CLOSE = 1959,
    BILLBOARD_IDC_CLOSE2 = 3685,
    BILLBOARD_IDC_HELP = 3684,
};

enum : unsigned {
    AFFICHE_IDC_TITLE = 3187,
    AFFICHE_IDC_ORDER = 3191,
    AFFICHE_IDC_EDIT = 3190,
    AFFICHE_IDC_SEND = 3192,
    AFFICHE_IDC_CANCEL = 3193,
    AFFICHE_IDC_OK = 3194,
    AFFICHE_IDC_CLOSE = 3189,
    AFFICHE_IDC_HELP = 3188,
};

class CDlgCorpsBillboard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsBillboard;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int NOTICE_LIMIT = 254;

    CDlgCorpsBillboard() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // UI 1044: the notice in the reading form; nothing while hidden.
    void Refresh(const char* pszText);
    using CMyYvDialog::Refresh;
    void ShowReadForm();
    void OnWrite();
    void OnSend();

    const std::string& GetNotice() const { return m_staNotice.GetWindowText(); }
    CMyYvEdit& GetEdit() { return m_edtNotice; }

private:
    void OnShown() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staNotice;
    CMyYvEdit m_edtNotice;
    CMyYvButton m_btnWrite;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnClose2;
};

class CDlgCorpsAffiche : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsAffiche;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int ORDER_LIMIT = 255;

    CDlgCorpsAffiche() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int PreTranslateMessage(MSG* pMsg) override;

    void OnSend();

    const std::string& GetOrder() const { return m_staOrder.GetWindowText(); }
    CMyYvEdit& GetEdit() { return m_edtOrder; }

private:
    void OnShown() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staOrder;
    CMyYvEdit m_edtOrder;
    CMyYvButton m_btnSend;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnOk;
};
