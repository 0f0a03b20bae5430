#pragma once
// The attribute point reset window (dialog 552): takes back the points the
// hero or one of its Phantlings has allocated, for emoney, so that they can
// be allocated anew. A hero tab and a Phantling tab (a Phantling dragged
// onto the window is shown on it), a turning preview with a speech bubble,
// the cost and the attributes before and after, and after a reset the
// result and the allocate button that leads to where the points are spread
// again. The request itself is asked once more by the confirmation (553).
#include "feature/PointReset.h"
#include "role/ChatBubble.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <memory>
#include <string>

class CDlgPetAttribute;
class CDlgResetConfirm;
class CDummy;

class CDlgPointReset : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPointReset;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_TITLE = 4266,
        IDC_ALLOCATE = 4167,
        IDC_TIPS = 4158,
        IDC_INFO = 4155,
        IDC_MODEL = 4157,
        IDC_HERO_TAB = 4152,
        IDC_HELP = 4154,
        IDC_PHANTLING_TAB = 4153,
        IDC_CONFIRM = 4166,
        IDC_CLOSE = 4156,
        IDC_CANCEL = 4168,
        IDC_STONE = 4165,
    };
    enum : int { MODE_HERO = 0, MODE_PHANTLING = 1 };
    // The bubble says a text set for it once more this long after.
    static constexpr std::uint32_t BUBBLE_REPEAT_MS = 15000;

    CDlgPointReset();
    ~CDlgPointReset() override;

    // The windows the buttons lead to (not owned; any may be null).
    void SetWindows(CDlgResetConfirm* pConfirm, CMyYvDialog* pEquipment, CMyYvDialog* pHost,
                    CMyYvDialog* pHostTabs, CDlgPetAttribute* pAttribute);

    // UI commands 4052, 4053 and 4057: the shown view anew, shown or not.
    void Refresh() override;
    // UI commands 1027 and 1093.
    void OnHeroChanged();
    // UI command 1094.
    void OnPhantlingChanged(std::uint32_t idPhantling);
    // UI commands 4054 and 4055.
    void OnHeroResetResult(const SPointResetResult& result);
    void OnPhantlingResetResult(std::uint32_t idPhantling, const SPointResetResult& result);

    void OnConfirm();
    void OnHeroTab();
    void OnPhantlingTab();
    void OnAllocate();

    int GetMode() const { return m_nMode; }
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }
    bool IsResultShown() const { return m_bResult; }
    bool HasPreview() const { return m_pPreview != nullptr; }
    const CChatBubble& GetBubble() const { return m_bubble; }
    std::uint32_t GetBubbleDue() const { return m_dwBubbleDue; }
    const CMyYvStatic& GetInfo() const { return m_staInfo; }
    const CMyYvStatic& GetTips() const { return m_staTips; }
    const CMyYvButton& GetConfirm() const { return m_btnConfirm; }
    const CMyYvButton& GetAllocate() const { return m_btnAllocate; }
    const CMyYvButton& GetStone() const { return m_btnStone; }

    // The figures of the hero and of an own Phantling; false while the
    // server has not told the counts (or the Phantling is not own).
    static bool GetHeroInfo(SPointResetInfo& out);
    static bool GetPhantlingInfo(std::uint32_t idPhantling, SPointResetInfo& out);

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    void ShowHeroReset();
    void ShowPhantlingReset(std::uint32_t idPhantling);
    void ClearView();
    void SetTitle();
    void LoadHeroModel();
    void LoadPhantlingModel(std::uint32_t idPhantling);
    void DrawModel();
    void FillHeroInfo(const SPointResetInfo& info);
    void FillPhantlingInfo(std::uint32_t idPhantling, const SPointResetInfo& info);
    // The information text with the cost, the counts and the attributes
    // before and after.
    void FillTable(std::uint32_t idFormat, const SPointResetInfo& info,
                   const std::uint32_t nValues[POINTRESET_POINTS]);
    // The emoney check: a random text of the range with the cost in the
    // bubble, and the confirm button; the information format it chose.
    std::uint32_t CheckEmoney(const SPointResetInfo& info, std::uint32_t idEnoughFirst,
                              std::uint32_t idEnoughLast, std::uint32_t idShortFirst,
                              std::uint32_t idShortLast);
    void ShowResult(const SPointResetResult& result, std::uint32_t idFirst, std::uint32_t idLast,
                    std::uint32_t nFreePoints);
    void SetBubbleText(const char* pszText);
    void ClearBubble();
    void DrawBubble();
    void SetInfoText(const char* pszText) { m_staInfo.SetWindowTextA(pszText); }

    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnAllocate;
    CMyYvStatic m_staTips;
    CMyYvStatic m_staInfo;
    CMyYvImage m_imgModel;
    CMyYvButton m_btnHeroTab, m_btnHelp, m_btnPhantlingTab, m_btnConfirm, m_btnCancel, m_btnStone;
    int m_nMode = MODE_HERO;
    std::uint32_t m_idPhantling = 0;
    std::unique_ptr<CDummy> m_pPreview;
    int m_nPreviewX = 0;
    int m_nPreviewY = 0;
    int m_nZoom = 100;
    CChatBubble m_bubble;
    std::string m_strPendingBubble;
    std::uint32_t m_dwBubbleDue = 0;
    bool m_bResult = false;

    CDlgResetConfirm* m_pConfirm = nullptr;
    CMyYvDialog* m_pEquipment = nullptr;
    CMyYvDialog* m_pHost = nullptr;
    CMyYvDialog* m_pHostTabs = nullptr;
    CDlgPetAttribute* m_pAttribute = nullptr;
};
