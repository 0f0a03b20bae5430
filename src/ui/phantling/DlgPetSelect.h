#pragma once
// The battle grave grid (dialog 459): the players and Phantlings that fell
// in the running battle, the own side or the enemy side, nine a page, each
// with face, level, stars, power and name. A fallen Phantling can be looked
// at in the Phantling host. While the battle's grave skill waits for its
// target (pick mode), a face of the own side chooses that fighter by the
// rule of the skill's pick kind.
#include "feature/BattleGrave.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHost;
class CPhantling;
class CPlayer;

class CDlgPetSelect : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPetSelect;
    static constexpr unsigned OWNER = 130;
    static constexpr int SLOTS = 9;
    enum : unsigned {
        IDC_OUR_SIDE = 3438,
        IDC_ENEMY_SIDE = 1959,
        IDC_PREV = 3448,
        IDC_NEXT = 1603,
        IDC_PAGE = 1831,
        IDC_HELP = 1621,
        IDC_CLOSE = 1692,
    };
    // The pick kinds of the three grave skills.
    enum : int { PICK_KIND0 = 0, PICK_KIND1 = 1, PICK_KIND2 = 2 };

    struct SSlot {
        CMyYvButton view;
        CMyYvImage face;
        CMyYvStatic level;
        CMyYvStatic stars;
        CMyYvStatic power;
        CMyYvStatic caption;
        CMyYvStatic name;
    };

    CDlgPetSelect() : CMyYvDialog(IDD) {}
    // The host a view button opens a fallen Phantling in (not owned).
    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }

    // The battle's grave skill waits for its target: faces of the own side
    // choose it, by the rule of the pick kind, until the window hides.
    void EnableSelect(int nPickKind);
    bool IsPickMode() const { return m_bPickMode; }
    int GetPickKind() const { return m_nPickKind; }
    bool IsOwnSide() const { return m_bOwnSide; }
    unsigned GetPage() const { return m_nPage; }
    const SSlot& GetSlot(int i) const { return m_slots[static_cast<std::size_t>(i)]; }
    const CYvBaseWindow* GetHoveredFace() const { return m_pHovered; }
    static unsigned FaceId(int i);
    static unsigned ViewId(int i);

    // Refills the nine slots (UI command 1767); nothing while hidden.
    void Refresh() override;
    void OnOurSide();
    void OnEnemySide();
    void OnPrevPage();
    void OnNextPage();

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;
    void OnHidden() override;

    struct SPageRange {
        int nFirst = 0;
        int nEnd = 0;
    };
    SPageRange PageRange() const;
    // Shows one side's first page, its box ticked (also on opening: own side).
    void ShowSide(bool bOwn);
    // The entry of the shown side at an index (zeroed outside it).
    CBattleGrave::SEntry Entry(int nIndex) const;
    // A player entry's role, or null.
    static CPlayer* EntryPlayer(const CBattleGrave::SEntry& entry);
    void FillSlot(int i, const CBattleGrave::SEntry& entry);
    void OnView(int i);
    void OnFace(int i);
    // The pick rules; a refusal is a red line, an accepted fighter goes to
    // the battle as UI command 1768 (Phantling) or 1769 (player).
    void PickTargetKind0(const CBattleGrave::SEntry& entry);
    void PickTargetKind1(const CBattleGrave::SEntry& entry);
    void PickTargetKind2(const CBattleGrave::SEntry& entry);
    void MoveHover(CMyYvImage* pFace);
    void ClearHover();

    CDlgPhantlingHost* m_pHost = nullptr;
    bool m_bOwnSide = false;
    unsigned m_nPage = 0;
    CMyYvImage* m_pHovered = nullptr;
    bool m_bPickMode = false;
    int m_nPickKind = 0;
    std::array<SSlot, SLOTS> m_slots;
    CMyYvCheck m_chkOurSide, m_chkEnemySide;
    CMyYvButton m_btnPrev, m_btnNext;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staPage;
};
