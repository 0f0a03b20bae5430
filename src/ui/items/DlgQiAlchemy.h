#pragma once
// The qi alchemy window (dialog 458): a main equipment item and an
// auxiliary item dragged from the bag, fused by the server (1317 action 1)
// to raise the main item's spirit value. The window shows the main item's
// spirit progress from the server's status answer (action 5, UI 3005) and
// marks the bag items that could serve as auxiliary material.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>

enum : unsigned {
    QIALCHEMY_IDC_TITLE = 3414,
    QIALCHEMY_IDC_HELP = 3029,
    QIALCHEMY_IDC_CLOSE = 3438,
    QIALCHEMY_IDC_MAIN = 3416,
    QIALCHEMY_IDC_AUX = 3417,
    QIALCHEMY_IDC_MAIN_HINT = 3409,
    QIALCHEMY_IDC_AUX_HINT = 3413,
    QIALCHEMY_IDC_SPIRIT = 3418,
    QIALCHEMY_IDC_SPIRIT_ADDED = 3412,
    QIALCHEMY_IDC_FUSE = 3410,
};

class CItem;

// An item qi alchemy works on: worn at positions 1-6 or 8, below type
// 1000000, outside 700000-800000, with a nonzero quality digit.
bool IsQiAlchemyItem(std::uint32_t dwType);
// What an auxiliary item of the type adds to the spirit value.
int QiSpiritBonus(std::uint32_t dwType);

class CDlgQiAlchemy : public CItemWindow<IDD_CDlgQiAlchemy, 130> {
public:
    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;
    // UI 3005: the spirit text and progress of the main item.
    void Refresh() override;
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    void OnMainDrop();
    void OnAuxDrop();
    // Places the pending auxiliary item (box 147's OK, or at once below a
    // spirit value of 200).
    void PutInItem();
    void OnFuse();
    // UI 3003: the fusion was answered.
    void OnFusionDone();
    // The main or auxiliary item under the cursor, else 0.
    std::uint32_t GetHoverItem() const;

    std::uint32_t GetMainItem() const { return m_idMain; }
    std::uint32_t GetAuxItem() const { return m_idAux; }
    std::uint32_t GetPendingAux() const { return m_idPendingAux; }
    const std::string& GetPlayedEffect() const { return m_strEffect; }
    const CMyYvImage& SpiritImage() const { return m_imgSpirit; }

private:
    void OnShown() override;
    void OnHidden() override;

    void ClearMain();
    void ClearAux();
    void ClearBagMarks();
    void MarkCandidates();

    std::uint32_t m_idMain = 0;
    std::uint32_t m_idAux = 0;
    std::uint32_t m_idPendingAux = 0;
    int m_nPendingIndex = -1;
    std::uint32_t m_dwLastMarks = 0;
    std::string m_strEffect;

    uibase::CWindowFrame m_frame;
    CMyYvImage m_imgMain;
    CMyYvImage m_imgAux;
    CMyYvStatic m_staMainHint;
    CMyYvStatic m_staAuxHint;
    CMyYvImage m_imgSpirit;
    CMyYvStatic m_staSpiritAdded;
    CMyYvButton m_btnFuse;
};
