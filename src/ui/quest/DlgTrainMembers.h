#pragma once
// The training ground's member list (dialog 544): the players on the ground,
// ten to a page, with head picture, name and combat power; another player's
// row offers a look at the player and a teleport to the player. The list
// itself is the training ground's; the window asks for a page and shows what
// arrived (UI command 5002).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <functional>

class CDlgTrainMembers : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTrainMembers;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 10;
    static constexpr DWORD OWN_COLOUR = 0xff00;
    // A name is kept as a role's name is: 15 bytes and the terminator.
    static constexpr std::size_t NAME_SIZE = 16;

    enum : unsigned {
        IDC_FOCUS = 4179,
        IDC_TOTAL = 3047,
        IDC_PREV = 3049,
        IDC_NEXT = 3050,
        IDC_PAGE = 4266,
        IDC_HELP = 4177,
        IDC_CLOSE = 4178,
    };
    static constexpr unsigned HeadId(int nRow) { return nRow == 0 ? 4180 : 3002 + 5 * (nRow - 1); }
    static constexpr unsigned PowerId(int nRow) { return nRow == 0 ? 4182 : 3003 + 5 * (nRow - 1); }
    static constexpr unsigned NameId(int nRow) { return nRow == 0 ? 4181 : 3004 + 5 * (nRow - 1); }
    static constexpr unsigned LookId(int nRow) { return nRow == 0 ? 4183 : 3005 + 5 * (nRow - 1); }
    static constexpr unsigned TeleportId(int nRow) {
        return nRow == 0 ? 3001 : 3006 + 5 * (nRow - 1);
    }

    CDlgTrainMembers() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int PreTranslateMessage(MSG* pMsg) override;

    // Asks the ground for a page (none for a negative page).
    void QueryMembers(int nPage);
    // Shows the page that arrived; the selection is lost.
    void Refresh() override;
    void OnTeleport(int nRow);
    void OnLook(int nRow);
    void OnPrevPage();
    void OnNextPage();

    // What the main dialog does for a look at a player in view (the
    // look-preview role, the observed id, the equipment view, the Phantling
    // host), a whisper to a player, and hiding the equipment view before a
    // look.
    void SetLookHandler(std::function<void(std::uint32_t)> fn) { m_fnLook = std::move(fn); }
    void SetWhisperHandler(std::function<void(const char*)> fn) { m_fnWhisper = std::move(fn); }
    void SetEquipViewHider(std::function<void()> fn) { m_fnHideEquipView = std::move(fn); }

    int GetPage() const { return static_cast<int>(m_dwPage); }
    int GetPageCount() const;
    int GetSelectedRow() const { return m_nSelected; }
    bool IsRowUsed(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].bUsed; }
    std::uint32_t GetRowPlayer(int nRow) const {
        return m_rows[static_cast<std::size_t>(nRow)].idPlayer;
    }
    const char* GetRowName(int nRow) const { return m_rows[static_cast<std::size_t>(nRow)].szName; }
    // The row under a screen point (the mouse), -1 for none.
    int RowAt(POINT pt) const;

private:
    void OnShown() override;

    struct SRow {
        bool bUsed = false;
        std::uint32_t idPlayer = 0;
        std::uint32_t dwLook = 0;
        char szName[NAME_SIZE] = {};
        CMyYvImage imgHead;
        CMyYvStatic staName;
        CMyYvStatic staPower;
        CMyYvButton btnLook;
        CMyYvButton btnTeleport;
        // Where the layout puts the head, name and power, relative to the
        // window.
        POINT ptHead{};
        POINT ptName{};
        POINT ptPower{};
        DWORD dwNameColour = 0;
        DWORD dwPowerColour = 0;

        // No member on the row: nothing kept, nothing shown.
        void Empty();
    };

    void Select(int nRow);
    void PlaceRow(int nRow, int nShift);
    bool IsHeroRow(int nRow) const;
    void MoveRelative(CYvBaseWindow& w, POINT at, int dx) const;

    std::array<SRow, ROWS> m_rows;
    CMyYvImage m_imgFocus;
    CMyYvStatic m_staTotal;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    POINT m_ptFocus{};

    int m_nSelected = -1;
    std::uint32_t m_dwPage = 0;
    std::function<void(std::uint32_t)> m_fnLook;
    std::function<void(const char*)> m_fnWhisper;
    std::function<void()> m_fnHideEquipView;
};
