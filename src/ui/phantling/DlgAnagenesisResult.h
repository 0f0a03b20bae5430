#pragma once
// The transformation's result (dialog 370): the transformed Phantling
// turning in a look preview with the result texts, its mood and its luck.
// It keeps the Phantling's id and looks it up again every frame.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <memory>

class CDummy;

enum : unsigned {
    ANARESULT_IDC_HELP = 2715,
    ANARESULT_IDC_CLOSE = 2716,
    ANARESULT_IDC_MODEL = 2718,
    ANARESULT_IDC_INFO1 = 2719,
    ANARESULT_IDC_NAME = 2720,
    ANARESULT_IDC_INFO2 = 2721, // to info7 at 2726
    ANARESULT_IDC_INFOA = 2727,
    ANARESULT_IDC_INFOB = 2728,
    ANARESULT_IDC_IMGA = 2729,
    ANARESULT_IDC_IMGB = 2730,
    ANARESULT_IDC_IMGC = 2731,
};

class CDlgAnagenesisResult : public CMainWindow<IDD_CDlgAnagenesisResult, IDD_CDlgAnagenesis> {
public:
    CDlgAnagenesisResult();
    ~CDlgAnagenesisResult() override;

    void Refresh() override;
    std::uint32_t GetShownPhantling() const { return m_idPhantling; }
    bool HasPreview() const { return m_pPreview != nullptr; }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnClose();

    CMyYvStatic m_staName;
    CMyYvStatic m_staModel;
    std::array<CMyYvStatic, 7> m_staInfo; // info1 to info7
    CMyYvStatic m_staInfoA;
    CMyYvStatic m_staInfoB;
    std::array<CMyYvImage, 3> m_img;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;

    std::unique_ptr<CDummy> m_pPreview;
    std::uint32_t m_idPhantling = 0;
};
