#pragma once
// The skill tree (dialog 456): the skills of the hero's profession on up to
// three pages of a tall tree picture that the player scrolls. Each slot
// shows whether its skill is learned, learnable or locked; a click asks the
// learning dialog (CDlgInfoLines) to confirm or to list what is missing. The
// window keeps no skill data: the pages and entries come from the role data,
// what the hero knows from the hero's skill list.
#include "roledata/RoleData.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CDlgInfoLines;

// A tree entry: one skill at one level, where it sits and what learning it
// asks.
struct SSkillTreeEntry {
    static constexpr int PREREQUISITES = 6;
    static constexpr int CRYSTAL_KINDS = 3;

    std::uint32_t idEntry = 0;
    std::uint32_t idSkill = 0;
    int nLevel = 0; // 1 (or 0) is a skill's first level
    std::uint32_t dwReqLevel = 0;
    // Each skill id x 100 + level; 0 none.
    std::array<std::uint32_t, PREREQUISITES> prerequisites{};
    std::array<std::uint32_t, CRYSTAL_KINDS> crystals{};
    std::uint32_t dwMoney = 0;
    int nColumn = 0;
    int nRow = 0;
};

// The hero's side of a tree entry, shared by the tree and its dialog.
namespace skilltree {
// The record of the tree entry (skill, level) in the role data.
bool FindEntry(std::uint32_t idSkill, int nLevel, SSkillTreeEntry& out);
SSkillTreeEntry ReadEntry(const CRoleRecord& rec);
// The hero's skill list holds the skill with at least that level.
bool HasSkill(std::uint32_t idSkill, int nLevel);
// The role data know the entry, the hero's level and prerequisites suffice,
// and with costs the hero holds the crystals and the money.
bool CanLearn(std::uint32_t idSkill, int nLevel, bool bWithCosts);
// The skill's name from its skill record; empty when there is none.
std::string SkillName(std::uint32_t idSkill);
} // namespace skilltree

enum : unsigned {
    SKILLTREE_IDC_TITLE = 3416,
    SKILLTREE_IDC_HELP = 3417,
    SKILLTREE_IDC_CLOSE = 3418,
    SKILLTREE_IDC_SLOT_FIRST = 3419,  // slots 0 to 24
    SKILLTREE_IDC_SLOT_SECOND = 3446, // slots 25 to 35
    SKILLTREE_IDC_PAGE1 = 3444,
    SKILLTREE_IDC_PAGE2 = 3445,
    SKILLTREE_IDC_PAGE3 = 3457,
    SKILLTREE_IDC_UP = 3458,
    SKILLTREE_IDC_DOWN = 3459,
    SKILLTREE_IDC_SLIDER = 3460,
    SKILLTREE_IDC_FIXED1 = 3461,
    SKILLTREE_IDC_FIXED2 = 3462,
};

class CDlgSkillTree : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSkillTree;
    static constexpr unsigned OWNER = 130;
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 9;
    static constexpr int SLOTS = COLUMNS * ROWS;
    static constexpr int PAGES = 3;
    static constexpr std::uint32_t FIXED_SKILLS[2] = {700001, 700002};
    static constexpr int SCROLL_MAX = 100;
    static constexpr int DECORATIONS = 3;

    CDlgSkillTree() : CMyYvDialog(IDD) {}

    // The slot's control: index = column + row x 4.
    static unsigned SlotCtrlId(int nIndex);

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetInfoLines(CDlgInfoLines* pDlg) { m_pInfoLines = pDlg; }

    // Rebuilds the slots of the current page; nothing while hidden.
    void Refresh() override;
    // The main dialog's mouse wheel while the tree is shown.
    void OnScroll(int nDelta);
    // A learning (bRaise false) or raise of the skill went through: the
    // system line it wrote (empty while the tree is hidden).
    std::string OnLearnDone(std::uint32_t idSkill, bool bRaise);

    // The learning dialog's confirmation: message 1031 for the pending entry.
    void SendLearn();
    void SendRaise();

    void OnPage(int nPage);
    void OnSlotClick(int nIndex);
    void OnScrollButton(int nDir);

    // The tree draws its own background, tree picture and decorations.
    bool HasPanel() const override { return false; }

    int GetPage() const { return m_nPage; }
    // A moving decoration's offset from its start (0 to 2).
    POINT GetDecorOffset(int i) const {
        const SDecor& d = m_decor[static_cast<std::size_t>(i % DECORATIONS)];
        return POINT{d.dx, d.dy};
    }
    int GetScrollPos() const { return m_sldScroll.GetPos(); }
    const std::vector<SSkillTreeEntry>& GetPageEntries() const { return m_vecEntries; }
    const SSkillTreeEntry& GetPendingEntry() const { return m_pending; }
    // The tree entry a slot shows (0: none).
    std::uint32_t GetSlotEntry(int nIndex) const;
    CMyYvImage& GetSlot(int nIndex) { return m_imgSlots[static_cast<std::size_t>(nIndex)]; }
    CMyYvImage& GetFixedSlot(int i) { return m_imgFixed[static_cast<std::size_t>(i & 1)]; }

private:
    void OnShown() override;
    void OnHidden() override;

    void ChoosePage();
    void RefreshFixed();
    void FillPageEntries(int nPage, std::vector<SSkillTreeEntry>& out) const;
    void ClearSlot(int nIndex);
    void ClearAllSlots();
    void PlaceSlots();
    void SetScroll(int nPos);
    void ResetMotion();
    bool TopLevel(std::uint32_t idSkill, int nLevel) const;
    const SSkillTreeEntry* NextEntry(const SSkillTreeEntry& entry) const;
    const SSkillTreeEntry* EntryOfSlot(int nIndex) const;
    bool FixedTop(int i);
    void Ask(const SSkillTreeEntry& entry, bool bRaise);
    void SendRequest(int nAction);
    const CRoleRecord* PageRecord() const;
    bool CursorInBand() const;
    void ProcessHeldButton();
    // The page record's tree area in the main window's client coordinates
    // and the current scroll offset into the tree picture.
    struct SArea {
        RECT rc{};
        int nOffset = 0;
    };
    bool GetArea(const CRoleRecord& page, SArea& area) const;
    void DrawTree(const CRoleRecord* pPage);
    void DrawDecorations(const CRoleRecord& page, const SArea& area);
    void DrawStrips(const CRoleRecord* pPage);
    void DrawLevelDigits(const CRoleRecord* pPage);
    void DrawDigits(const RECT& rcSlot, int nValue, bool bRed) const;
    bool SlotInBand(const CYvBaseWindow& slot, const SArea& area) const;
    void ShowFlyTip();
    void ShowTreeTip(const SSkillTreeEntry& entry, const RECT& rcSlot);
    void ShowFixedTip(int i, const RECT& rcSlot);

    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnClose;
    std::array<CMyYvImage, SLOTS> m_imgSlots;
    std::array<CMyYvImage, 2> m_imgFixed;
    std::array<CMyYvButton, PAGES> m_btnPages;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    CMyYvSlider m_sldScroll;

    CDlgInfoLines* m_pInfoLines = nullptr; // not owned
    int m_nPage = 1;
    std::vector<SSkillTreeEntry> m_vecEntries;
    std::array<std::uint32_t, SLOTS> m_idSlotEntries{};
    SSkillTreeEntry m_pending;
    // The held scroll button: the last repeat step's time and whether a
    // repeat happened, so that the release adds no tenth.
    std::uint32_t m_tHeldStep = 0;
    bool m_bHeld = false;
    // A moving decoration: its offset from the start and its last step.
    struct SDecor {
        int dx = 0;
        int dy = 0;
        std::uint32_t tStep = 0;
        bool bStarted = false;
    };
    std::array<SDecor, DECORATIONS> m_decor{};
};
