#pragma once
// The growth dice window (dialog 476): what a fusion changed, read from the
// result block the server's answer left with the hero's refining feature and
// from the snapshot taken when the request went out: the Phantling as a
// turning preview, the score gained, and the changed values seven lines a
// page, each old, new and the difference.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDummy;
class CDlgPetFusion;
struct SRefineResult;

// The control ids of layout 476.
enum : unsigned {
    DICE_IDC_PREVIEW = 3588,
    DICE_IDC_NAME = 3589,
    DICE_IDC_SUMMARY = 3600,
    DICE_IDC_EXP_HINT = 3609,
    DICE_IDC_LIST = 3582,
    DICE_IDC_PREV = 3586,
    DICE_IDC_NEXT = 3585,
    DICE_IDC_HELP = 1959,
    DICE_IDC_CLOSE = 3591,
    DICE_IDC_CLOSE_TEXT = 3592,
    DICE_IDC_CAPTION_A = 3587,
    DICE_IDC_CAPTION_B = 3598,
    DICE_IDC_CAPTION_C = 3599,
    DICE_IDC_CAPTION_D = 3682,
};

class CDlgPetGrowthDice : public CMainWindow<IDD_CDlgPetGrowthDice, 130> {
public:
    static constexpr int LINES_PER_PAGE = 7;

    CDlgPetGrowthDice();
    ~CDlgPetGrowthDice() override;

    void SetFusionWindow(CDlgPetFusion* pFusion) { m_pFusion = pFusion; }

    // Shows the window (it fills itself from the last result).
    void Open() { ShowDialog(5); }
    // Hides the window; near the fusion NPC the fusion window opens again.
    void Close();
    void Fill(const SRefineResult& result);
    void SetPage(int nPage);
    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    std::size_t GetLineCount() const { return m_vecLines.size(); }

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    struct SLine {
        std::string strText;
        int nOld = 0;
        int nDiff = 0;
    };
    void BuildLines(const SRefineResult& result);
    void ShowPage(int nPage);
    void ShowSummary();
    void ReopenFusion();

    CMyYvImage m_imgPreview;
    CMyYvStatic m_staName;
    CMyYvStatic m_staSummary;
    CMyYvStatic m_staExpHint;
    CMyYvStatic m_staList;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnCloseText;
    CMyYvStatic m_staCaption[4];

    std::uint32_t m_dwKind = 0;
    std::uint32_t m_idPhantling = 0;
    std::vector<SLine> m_vecLines;
    int m_nPage = 0;
    int m_nPageCount = 1;
    std::unique_ptr<CDummy> m_pPreview;
    bool m_bPreview = false;
    int m_nPreviewX = 0;
    int m_nPreviewY = 0;
    int m_nPreviewZoom = 100;
    CDlgPetFusion* m_pFusion = nullptr; // not owned
};
