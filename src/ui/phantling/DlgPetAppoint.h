#pragma once
// The appointment window (dialog 500): for one of the hero's Phantlings the
// official posts it could take, three a page, each with the bonus of the
// present holder and the bonus this Phantling would give there. The
// operation menu opens it for its Phantling; by itself it offers a post a
// few seconds after Phantling data changed, for the best changed Phantling
// that would improve some post, and never during a battle.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/PagedRows.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgPetAppoint : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetAppoint;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 3;
    // How long the window waits after the first change before it offers.
    static constexpr std::uint32_t OFFER_DELAY_MS = 3000;
    enum : unsigned {
        IDC_HEAD = 3838,
        IDC_STARS = 3839,
        IDC_NAME = 3840,
        IDC_HINT = 3856,
        IDC_CONFIRM = 3858,
        IDC_HELP = 3859,
        IDC_CLOSE = 3860,
        IDC_PREV = 3861,
        IDC_NEXT = 3862,
    };
    struct SRow {
        std::uint16_t usPosition = 0;
        CMyYvPicTextCtrl effect;    // shown and cleared, never given pictures
        CMyYvStatic holderText;     // "vacant"
        CMyYvPicTextCtrl holder;    // the present holder's bonus
        CMyYvPicTextCtrl candidate; // this Phantling's bonus there
        CMyYvCheck check;
    };

    // The first post is the chosen one until the player chooses.
    CDlgPetAppoint() : CMyYvDialog(IDD) { m_pages.SetSelection(0); }

    // A Phantling's data changed: it waits, best score first, for the offer.
    void QueuePhantling(std::uint32_t idPhantling);
    // The operation menu's appoint: every post the Phantling could take.
    void Open(std::uint32_t idPhantling);
    // The offer, each frame.
    void Process();

    std::uint32_t GetPhantlingId() const { return m_idPhantling; }
    const std::vector<std::uint32_t>& GetQueue() const { return m_vecQueue; }
    std::uint32_t GetQueueTime() const { return m_dwQueueTime; }
    const std::vector<std::uint16_t>& GetPositions() const { return m_vecPositions; }
    int GetPage() const { return m_pages.GetPage(); }
    int GetSelection() const { return m_pages.GetSelection(); }
    const SRow& GetRow(int r) const { return m_rows[static_cast<std::size_t>(r)]; }

    void OnConfirm();
    void OnChoose(int nRow);
    void OnPage(int nStep);

    void PreSetParam() override;
    YV_DIALOG_HOOKS();

private:
    void OnShown() override;
    void OnHidden() override;

    void RefreshPositions();
    void FillAll();
    void FillHint();
    void FillHeader();
    void FillRow(int r);
    void FillPageButtons();
    void FillMarks();

    std::vector<std::uint32_t> m_vecQueue;
    std::uint32_t m_dwQueueTime = 0;
    std::vector<std::uint16_t> m_vecPositions;
    CPagedRows m_pages{ROWS, {IDC_PREV, IDC_NEXT, 0}};
    std::uint32_t m_idPhantling = 0;
    std::array<SRow, ROWS> m_rows;
    CMyYvImage m_imgHead;
    CMyYvPicTextCtrl m_picStars;
    CMyYvStatic m_staName, m_staHint;
    CMyYvButton m_btnConfirm, m_btnHelp;
    uibase::CWindowFrame m_frame;
};
