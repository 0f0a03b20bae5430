#pragma once
// The hero's battle command bar (dialog 292) as far as the main dialog's
// battle rows drive it: its refreshes, the front picture of its swap button
// and the notice value the battle last announced.
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_BATTLE_CMD_HERO = 292;

class CDlgBattleCmdHero : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_BATTLE_CMD_HERO;
    static constexpr unsigned OWNER = 130;

    CDlgBattleCmdHero() : CMyYvDialog(DLG_BATTLE_CMD_HERO) {}

    // The swap button's picture: the Phantling stands in front on row 1.
    void SetFrontByRow(int nRow) {
        m_strFront = nRow == 1 ? "MenuBattle_PetFront" : "MenuBattle_PlayerFront";
    }
    const std::string& GetFrontPicture() const { return m_strFront; }
    // Values of a million or more arrive a hundred times too large.
    void SetNoticeValue(int nValue) { m_nNoticeValue = nValue >= 1000000 ? nValue / 100 : nValue; }
    int GetNoticeValue() const { return m_nNoticeValue; }

private:
    std::string m_strFront;
    int m_nNoticeValue = 0;
};
