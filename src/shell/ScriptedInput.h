#pragma once
// The battle's part of a headless run's input script (the "bar" lines of
// shell/InputScript.h): steps that each wait for a battle bar to come up
// and then click as a player would, through the main dialog's own mouse
// dispatch and the GUI's. They run in the battle's frame, where the bars
// and the fighters are; the demo's headless run fights its battle so:
//
//   ; comment
//   bar 292 attack Gloom     the hero's bar is up: click the fighter named Gloom
//   bar 298 click 1547       the Phantling's bar is up: click its control 1547
//   bar 292 key A            the hero's bar is up: press Alt+A
//   bar 292 point Wisp       the hero's bar is up: rest the pointer on the
//                            fighter named Wisp until the server has answered
//                            the battle's question about it (its target panel
//                            then shows the answer), at most 5 s
//
// Every step runs once, in order. User-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

class COrlentDlg;

class CScriptedInput {
public:
    struct SStep {
        unsigned nBar = 0;      // the dialog that must be up
        bool bAttack = false;   // a click on a fighter, else on a control
        bool bPoint = false;    // the pointer rests on a fighter, no click
        std::string strFighter; // the fighter's name
        unsigned nControl = 0;  // the control's id
        char nKey = 0;          // a letter pressed with Alt (0: none)
    };

    // Takes the battle steps of the run's input script (shell/InputScript.h);
    // false (nothing kept) for a line it cannot read.
    bool Parse(const std::string& strText, std::string* pError);
    bool IsLoaded() const { return !m_vecSteps.empty(); }
    std::size_t GetDone() const { return m_nNext; }
    const std::vector<SStep>& GetSteps() const { return m_vecSteps; }

    // Once a frame while a battle is shown: the next step when its bar is up
    // and the battle takes commands.
    void Step(COrlentDlg& dlg);

private:
    std::vector<SStep> m_vecSteps;
    std::size_t m_nNext = 0;
    // A click on a fighter takes two frames: the move (the battle finds the
    // fighter under the pointer in its frame), then the press and release.
    bool m_bMoved = false;
    // The step was told in the trace (a missed click is tried again quietly).
    bool m_bTold = false;
    // A pointing step: when it began, and whether the answer has come (the
    // step ends a frame later, once the panel has drawn it).
    std::uint32_t m_tPointStart = 0;
    bool m_bPointAnswered = false;
};

// The program's battle steps (empty unless the "--input=<file>" script of
// the command line holds "bar" lines).
CScriptedInput& ScriptedInput();
