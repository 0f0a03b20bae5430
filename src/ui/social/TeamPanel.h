#pragma once
// What the three team panels (no team 426, leader 427, member 428) share:
// the battle lock over their push buttons, and the team requests
// their buttons send.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class CTeamPanel : public CMyYvDialog {
public:
    explicit CTeamPanel(unsigned nId) : CMyYvDialog(nId) {}

    // Locked during a battle: the push buttons go grey, the check boxes
    // still work. The leader and member panels apply a change at once only
    // while shown, and every panel again as it shows, so that a panel
    // opened in a battle is greyed too.
    void SetBattleLock(bool bLock);
    bool IsBattleLocked() const { return m_bBattleLock; }

protected:
    // The panel's push buttons, which the lock disables; the lock as it
    // stands applies to them at once.
    void SetLockedButtons(std::initializer_list<CMyYvButton*> buttons) {
        m_vecLocked = buttons;
        ApplyBattleLock();
    }
    void ApplyBattleLock();
    // Whether the lock applies at once while hidden (the no-team panel).
    virtual bool LockWhileHidden() const { return false; }

    // A CMsgTeam request about the hero, sent when it could be built.
    static void SendHeroTeamAction(int nAction);
    // The leave button of 427 and 428: the shared box asks first.
    static void AskLeaveTeam();

private:
    void OnShown() override;

    bool m_bBattleLock = false;
    std::vector<CMyYvButton*> m_vecLocked;
};
