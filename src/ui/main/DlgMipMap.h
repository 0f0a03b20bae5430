#pragma once
// The whole-map window (dialog 328): the current map's whole picture centred
// on the screen, the flags of the place the hero walks to and of the place it
// last reached, and the cell under the cursor. A click walks the hero there;
// a press on a searched place's mark removes the mark.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

class IMy3DEffect;

constexpr unsigned MIPMAP_IDC_CELL = 1802;
// The soft assertion's place when the map has no whole-map picture.
constexpr int MIPMAP_ASSERT_LINE = 267;
constexpr const char* MIPMAP_SOURCE = "Orlent/DlgMipMap";

class CDlgMipMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgMipMap;
    static constexpr unsigned OWNER = 130;

    CDlgMipMap() : CMyYvDialog(IDD) {}
    ~CDlgMipMap() override;

    // Shows the window centred, sized to the whole-map picture; false (and
    // closed) on a map without an id or without its picture.
    bool Open();
    // The hero reached the place it walked to: the reached flag starts afresh.
    void ResetDestFlag();
    bool IsDestFlagRestartDue() const { return m_bResetDestFlag; }
    bool IsFlagShown(bool bPending) const;

    void SetOpacity(int nAlpha) { m_nOpacity = nAlpha; }
    int GetOpacity() const { return m_nOpacity; }

    CMyYvStatic& CellText() { return m_staCell; }

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    // The map picture is the window's face, sized to it: a panel under it
    // would hide the world the see-through map lets show.
    bool HasPanel() const override { return false; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Left clicks are handled in WindowProc.
    void OnLButtonDown(unsigned, POINT) override {}
    void OnLButtonUp(unsigned, POINT) override {}

private:
    void OnHidden() override;

    int m_nOpacity = 0;
    IMy3DEffect* m_pPendingFlag = nullptr;
    IMy3DEffect* m_pDestFlag = nullptr;
    bool m_bResetDestFlag = false;
    CMyYvStatic m_staCell;
};
