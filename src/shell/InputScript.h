#pragma once
// A headless run's scripted input (`--input=FILE`): the mouse of a person
// who is not there. Each step waits for a line of the program's trace or
// presses a mouse button on a window's control; the presses go through the
// main window's queue as the screen's own mouse messages do, so the game
// handles them exactly as a player's.
//
// The file is untrusted text, one step a line (';' starts a comment):
//   wait <text>                          until a trace line begins with <text>
//   click <dialog> <control> [<cell>]    left press and release on the
//                                        control's centre (or a grid cell);
//                                        the dialog may be the floating
//                                        button layer (102), whose shown
//                                        buttons take the press
//   rclick <dialog> <control> [<cell>]   the same with the secondary button
//   clickat <dialog> <x> <y>             left press and release at a point of
//                                        the dialog, from its top-left corner,
//                                        after the pointer rested there a frame
//                                        (a role under it is found by drawing)
//   bar <dialog> ...                     a battle step (shell/ScriptedInput.h):
//                                        handed to the battle's scripted player
#include "window/WinMsg.h"

#include <string>
#include <vector>

class CYvDialog;

class CInputScript {
public:
    // Reads the steps; false with the reason when a line is not understood
    // (nothing is kept then).
    bool Load(const std::string& path, std::string& why);
    bool Parse(const std::string& text, std::string& why);
    bool IsDone() const { return m_nNext >= m_steps.size(); }
    bool IsEmpty() const { return m_steps.empty() && m_strBattleSteps.empty(); }
    // The "bar" lines, for the battle's scripted player.
    const std::string& GetBattleSteps() const { return m_strBattleSteps; }

    // What stands over the windows and takes a press before them (the
    // hints in the middle of the screen): a press there waits until it is
    // gone, as a person would. Null: nothing does.
    using CoverTest = bool (*)(void* pOwner, POINT pt);
    void SetCoverTest(CoverTest fn, void* pOwner) {
        m_fnCovered = fn;
        m_pCoverOwner = pOwner;
    }

    // A layer of buttons that is none of the GUI's windows but lies over
    // all of them and takes the presses on its shown controls first (the
    // floating button layer): a step naming its dialog presses there. The
    // finder gives the layer of a dialog id, or null.
    using LayerFinder = CYvDialog* (*)(void* pOwner, unsigned nDialog);
    void SetLayerFinder(LayerFinder fn, void* pOwner) {
        m_fnLayer = fn;
        m_pLayerOwner = pOwner;
    }

    // A line the trace printed.
    void OnTraceLine(const char* pszLine);
    // One frame: the waits that are met pass, the next press goes to hWnd.
    // A press on a window that is not shown (or a control it lacks) waits
    // for a later frame.
    void Step(HWND hWnd);

private:
    enum class Kind { Wait, Click, RightClick, ClickAt };
    struct SStep {
        Kind kind = Kind::Wait;
        std::string text;
        unsigned nDialog = 0;
        unsigned nControl = 0;
        int nCell = -1;
        int nAtX = 0; // ClickAt: the point in the dialog
        int nAtY = 0;
    };
    bool Act(const SStep& step, HWND hWnd);
    CYvDialog* Layer(unsigned nDialog) const;
    bool IsCovered(POINT pt);

    std::vector<SStep> m_steps;
    std::string m_strBattleSteps;
    std::size_t m_nNext = 0;
    // A clickat step has moved the pointer to its point; the press follows
    // in the next frame.
    bool m_bPointerResting = false;
    CoverTest m_fnCovered = nullptr;
    void* m_pCoverOwner = nullptr;
    LayerFinder m_fnLayer = nullptr;
    void* m_pLayerOwner = nullptr;
    // The covered point last told in the trace (told once while it waits).
    bool m_bToldCover = false;
    // Trace lines seen since the wait before them began.
    std::vector<std::string> m_seen;
};
