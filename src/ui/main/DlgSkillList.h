#pragma once
// The skill list (dialog 327) from which the player picks the skill of a
// battle command, ten a page: the hero's own listed skills, or the kind-1
// talents of the Phantling being commanded. A click on a skill hands it to
// the battle command controller and closes the list.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>

enum : unsigned {
    SKILLLIST_HELP = 1829,
    SKILLLIST_PAGE_UP = 1816,
    SKILLLIST_PAGE_DOWN = 1817,
    SKILLLIST_CLOSE = 1828,
};
constexpr int SKILLLIST_SLOTS = 10;
// The slots' controls in slot order: two columns, even slots on the left.
constexpr unsigned kSkillListSlotIds[SKILLLIST_SLOTS] = {1818, 1823, 1819, 1824, 1820,
                                                         1825, 1821, 1826, 1822, 1827};

class CDlgSkillList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgSkillList;
    static constexpr unsigned OWNER = 130;

    CDlgSkillList() : CMyYvDialog(IDD) {}

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Shows the list of the Phantling (0: the hero's own) from its first
    // page.
    void ShowFor(int idPhantling);
    // The command was cancelled: the list goes without a choice.
    void Reset();
    // A skill code (skill id x 100 + level) chosen elsewhere.
    void SelectSkill(int nCode);

    void OnPageUp();
    void OnPageDown();
    void OnClose();
    void OnSlotClick(unsigned nCtrlId, int nSlot);

    int GetPageCount() const;
    int GetPage() const { return m_nPage; }
    int GetChosenCode() const { return m_nChosen; }
    int GetPhantlingId() const { return m_idPhantling; }
    // The skill code a slot holds (0: none) and its image.
    int GetSlotCode(int nSlot) const;
    CMyYvImage& Slot(int nSlot) { return m_imgSlot.at(static_cast<std::size_t>(nSlot)); }

    // Fills the page's slots (only while shown).
    void Refresh() override;

private:
    void OnHidden() override;

    void ClearSlots();

    int m_idPhantling = 0;
    int m_nChosen = 0;
    int m_nPage = 0;
    std::array<CMyYvImage, SKILLLIST_SLOTS> m_imgSlot;
    std::array<int, SKILLLIST_SLOTS> m_anSlotCode{};
    std::array<int, SKILLLIST_SLOTS> m_anSlotData{};
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnClose;
};
