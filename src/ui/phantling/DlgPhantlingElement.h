#pragma once
// The release confirmation (dialog 373): one of the hero's own Phantlings
// turning in a preview with its name, numbers, star grade and type, whose
// OK decides whether it may be set free and how the player is asked. The
// window confirms only the Phantling of its own opening.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <memory>

class CDummy;

class CDlgPhantlingElement : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingElement;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_FRAME = 2822,
        IDC_ELEMENT = 1959,
        IDC_TITLE = 1554,
        IDC_NAME = 1557,
        IDC_IDENTITY = 2673,
        IDC_LEVEL = 1480,
        IDC_DETAIL = 1526,
        IDC_GRADE = 2823,
        IDC_TYPE = 2824,
        IDC_OK = 1610,
        IDC_CANCEL = 1605,
    };

    CDlgPhantlingElement();
    ~CDlgPhantlingElement() override;

    // UI 69: for an own Phantling, keeps its id first, shows the window and
    // fills it where the Phantling's type is known.
    void Open(std::uint32_t idPhantling);
    // Shows the window for an own Phantling whose type is known and keeps
    // its id; anything else changes nothing.
    void Refresh(std::uint32_t idPhantling);
    using CMyYvDialog::Refresh;
    void OnConfirm();
    // Sets the kept Phantling free beside the hero (UI 176) and hides.
    void Release();
    std::uint32_t GetPhantlingId() const { return m_idPhantling; }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    std::uint32_t m_idPhantling = 0;
    std::unique_ptr<CDummy> m_pPreview;
    int m_nPreviewX = 0;
    int m_nPreviewY = 0;
    int m_nPreviewZoom = 0;
    std::array<CMyYvImage, 2> m_images;
    std::array<CMyYvStatic, 7> m_statics;
    std::array<CMyYvButton, 2> m_buttons;
};
