#pragma once
// The hero's battle command bar (dialog 292): the buttons with which the
// player gives the hero's command in a round. Every button hands its work to
// the battle controller; the bar keeps only the quick-magic list: the last
// three skills the hero used, each as skill id x 100 + level, oldest first.
#include "ui/base/CaptionedButtons.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum : unsigned {
    HEROBAR_IDC_MAGIC = 1574,
    HEROBAR_IDC_DEFEND = 1575,
    HEROBAR_IDC_ESCAPE = 1576,
    HEROBAR_IDC_CAPTURE = 1577,
    HEROBAR_IDC_SWAP = 1578,
    HEROBAR_IDC_QUICK1 = 1579,
    HEROBAR_IDC_WEAPON = 1580,
    HEROBAR_IDC_SPECIAL = 1581,
    HEROBAR_IDC_ITEM = 1582,
    HEROBAR_IDC_PROTECT = 1583,
    HEROBAR_IDC_SUMMON = 1584,
    HEROBAR_IDC_RECALL = 1585,
    HEROBAR_IDC_AUTO = 1586,
    HEROBAR_IDC_LINEUP = 1587,
    HEROBAR_IDC_QUICK2 = 1588,
    HEROBAR_IDC_QUICK3 = 1589,
    HEROBAR_IDC_CANCEL = 1590,
};

class CBattle;

// The three battle bars' shared steps: the escape question and the clicks
// on the bar's empty part, which belong to the battle field under it.
void AskBattleEscape();
// A left press or release that hits none of the dialog's buttons goes on to
// the main dialog.
void PassBarClickToMain(CMyYvDialog& bar, unsigned nMsg);

// What the hero's and the Phantling's command bars share: their buttons
// from a table of id and caption, the commands both hand to the battle
// controller, a refresh whenever shown and the clicks on the bar's empty
// part passed on.
class CBattleCmdBar : public CMyYvDialog {
public:
    using SButton = uibase::SCaptionedButton;
    // The buttons of the commands both bars give.
    struct SSharedIds {
        unsigned nDefend;
        unsigned nEscape;
        unsigned nMagic;
        unsigned nItem;
        unsigned nProtect;
    };

    void DoDataExchange() override;
    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    CBattleCmdBar(unsigned nIdd, std::span<const SButton> buttons)
        : CMyYvDialog(nIdd), m_buttons(buttons) {}
    // The control of the table's entry i.
    virtual CMyYvButton& TableButton(std::size_t i) = 0;
    // Defend, escape (asked; the bar hides), magic, item and protect (the
    // bar hides once the protect pick starts).
    void MapSharedCommands(const SSharedIds& ids);
    // The battle, with the hero's and the Phantling's ready flags of the
    // round; null, the flags 0, without a battle.
    static CBattle* ReadyFlags(std::uint8_t& ucHero, std::uint8_t& ucPhantling);

    std::span<const SButton> m_buttons;

private:
    void OnShown() override;
};

// A bar button that can carry a skill (its id x 100 + level): resting on
// it shows that skill's tip.
class CSkillTipButton : public CMyYvButton {
public:
    void SetSkillWord(int nWord) { m_nSkillWord = nWord; }
    int GetSkillWord() const { return m_nSkillWord; }
    bool ShowTip() const override;

private:
    int m_nSkillWord = 0;
};

class CDlgBattleCmdHero : public CBattleCmdBar {
public:
    static constexpr unsigned IDD = IDD_CDlgBattleCmdHero;
    static constexpr unsigned OWNER = 130;
    static constexpr int kQuickMagicSlots = 3;
    static constexpr int kButtons = 17;

    CDlgBattleCmdHero();

    void MessageMap() override;
    int OnInitDialog() override;
    void Refresh() override;
    // Box 151 (escape) and box 215 (the Phantling called into the battle).
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;

    // The swap button's picture: the Phantling stands in front on row 1.
    void SetFrontByRow(int nRow) {
        m_strFront = nRow == 1 ? "MenuBattle_PetFront" : "MenuBattle_PlayerFront";
        Button(HEROBAR_IDC_SWAP).SetBackGroundAni(m_strFront.c_str());
    }
    const std::string& GetFrontPicture() const { return m_strFront; }

    // A skill used (skill id x 100 + level): only values above 9,999,999;
    // one entry per skill id; the oldest of three goes.
    void AddQuickMagic(int nValue);
    const std::vector<int>& GetQuickMagic() const { return m_vecQuickMagic; }
    // What the server may name as the pending skill below: a skill id (below
    // a million) or the word of one (skill id x 100 + level, eight digits at
    // most).
    static constexpr int QUICK_NOTICE_MAX = 99999999;
    // The skill last chosen in the skill window (a million or more arrives a
    // hundred times too large).
    void SetPendingQuickMagic(int nValue) {
        m_nPendingQuickMagic = nValue >= 1000000 ? nValue / 100 : nValue;
    }
    int GetPendingQuickMagic() const { return m_nPendingQuickMagic; }
    // The battle's end: the pending skill leaves the list's front.
    void ClearPendingQuickMagic();
    // Leaving the game: the list is dropped, so the next character's bar
    // shows no quick skill of this one.
    void ClearQuickMagic() {
        m_vecQuickMagic.clear();
        m_nPendingQuickMagic = 0;
    }

    // The buttons' presses.
    void OnQuickMagic(int nSlot);
    void OnCancel();
    void OnLineup();

private:
    CMyYvButton& TableButton(std::size_t i) override;
    void RefreshQuickMagic();
    void RefreshEnabled();

    // The button of that id (ids 1574 to 1590, one each).
    CSkillTipButton& Button(unsigned nId) { return m_btn[nId - HEROBAR_IDC_MAGIC]; }

    CSkillTipButton m_btn[kButtons];
    std::vector<int> m_vecQuickMagic;
    int m_nPendingQuickMagic = 0;
    std::string m_strFront;
};
