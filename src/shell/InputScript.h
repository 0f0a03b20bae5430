#pragma once
// A run's scripted input (`--input=FILE`, headless or in a window): the
// mouse and keys of a person who is not there. Each step waits for a line
// of the program's trace, presses a mouse button on a window's control or a
// role, or presses keys; the presses go through the main window's queue as
// the screen's own mouse and key messages do, so the game handles them
// exactly as a player's.
//
// The file is untrusted text, one step a line (';' starts a comment):
//   wait <text>                          until a trace line begins with <text>
//   click <dialog> <control> [<cell>]    left press and release on the
//                                        control's centre (or a grid cell);
//                                        the dialog may be the floating
//                                        button layer (102), whose shown
//                                        buttons take the press where no
//                                        window covers them
//   rclick <dialog> <control> [<cell>]   the same with the secondary button
//   clickat <dialog> <x> <y>             left press and release at a point of
//                                        the dialog, from its top-left corner,
//                                        after the pointer rested there a frame
//                                        (a role under it is found by drawing)
//   ctrl+clickat <dialog> <x> <y>        the same with Ctrl held through the
//                                        press (a jump on the ground)
//   cell <x> <y> / ctrl+cell <x> <y>     the same at the centre of the map's
//                                        cell where the view shows it then
//   shown <dialog> / gone <dialog>       until the dialog shows / is hidden
//   always click <dialog> <control>      through the whole run, whenever the dialog
//                                        shows and nothing covers the control,
//                                        press it between steps (a window that
//                                        opens by itself, such as an offer, is
//                                        closed as a person closes it when it
//                                        comes); rules go in their order, one
//                                        press a frame; they wait while keys
//                                        are typed into a field a clickat
//                                        step pressed, and while a drag holds
//                                        the button
//   role <name>                          left press and release on the world
//                                        role of that name (an NPC, a player),
//                                        at a point of its body the frame's
//                                        drawing found under the pointer
//   roleat <name> <up>                   left press and release on the world
//                                        role of that name at the point <up>
//                                        pixels above its feet (the middle of
//                                        its tile), whatever lies there, after
//                                        the pointer rested there a frame
//   drag <dialog> <x> <y> <dialog> <x> <y>
//                                        the left button pressed at a point of
//                                        the first dialog, held while the
//                                        pointer travels over a few frames to
//                                        the point of the second, and let go
//                                        there (points from each dialog's
//                                        top-left corner)
//   key <key>                            a key pressed and released: a letter,
//                                        a digit, enter, esc, tab, space,
//                                        backspace, an arrow or
//                                        f1-f12, after alt+, ctrl+ or shift+
//                                        held with it (alt+q)
//   hold <key> / release <key>           a key (as for key, without a held
//                                        one) goes down and stays down until
//                                        its release step (the reward stage's
//                                        arrows)
//   type <text>                          the text typed into the control that
//                                        has the keys, a character a frame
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

    // The world's roles, for the role steps: where the role of a name
    // stands on the screen (its feet; false without one in view), and
    // whether the last frame's drawing found it under the pointer.
    using RoleFeet = bool (*)(void* pOwner, const std::string& name, POINT* pFeet);
    using RoleHovered = bool (*)(void* pOwner, const std::string& name);
    void SetRoleFinder(RoleFeet fnFeet, RoleHovered fnHovered, void* pOwner) {
        m_fnRoleFeet = fnFeet;
        m_fnRoleHovered = fnHovered;
        m_pRoleOwner = pOwner;
    }

    // The map, for the cell steps: the screen point of a cell's centre in
    // the current view (false without a map).
    using CellPoint = bool (*)(void* pOwner, int x, int y, POINT* pScreen);
    void SetCellFinder(CellPoint fn, void* pOwner) {
        m_fnCellPoint = fn;
        m_pCellOwner = pOwner;
    }

    // A line the trace printed.
    void OnTraceLine(const char* pszLine);
    // One frame: the waits that are met pass, the next press goes to hWnd.
    // A press on a window that is not shown (or a control it lacks) waits
    // for a later frame.
    void Step(HWND hWnd);

private:
    enum class Kind {
        Wait,
        Click,
        RightClick,
        ClickAt,
        Cell,
        Role,
        RoleAt,
        Drag,
        Key,
        Hold,
        Release,
        Type,
        Shown,
        Gone
    };
    struct SStep {
        Kind kind = Kind::Wait;
        std::string text; // Wait: the trace text; Role: the name; Type: the text
        // Key: the virtual key, the one held with it and the character the
        // press types (0: none).
        unsigned nKey = 0;
        unsigned nHeldKey = 0;
        unsigned nChar = 0;
        unsigned nDialog = 0;
        unsigned nControl = 0;
        int nCell = -1;
        int nAtX = 0; // ClickAt: the point in the dialog; Cell: the cell;
        int nAtY = 0; // RoleAt: nAtY pixels above the feet
        // Drag: where the button is let go, a point of this dialog.
        unsigned nToDialog = 0;
        int nToX = 0;
        int nToY = 0;
    };
    // bOnlyOnTop: no press unless the step's own window is the top one
    // under the point.
    bool Act(const SStep& step, HWND hWnd, bool bOnlyOnTop = false);
    // The next step types into a field a clickat step before it pressed
    // (only keys between): the standing rules wait until it is done.
    bool IsTypingIntoField() const;
    // A standing rule's press of this frame; false when none pressed.
    bool ApplyRules(HWND hWnd);
    // Where a point step (clickat, cell) presses now; false while it cannot.
    bool PointOf(const SStep& step, POINT* pPoint) const;
    // A role step's frame: true once the press went out (or the role can
    // never be pressed).
    bool PressRole(const SStep& step, HWND hWnd);
    // A drag step's frame: true once the button was let go.
    bool Drag(const SStep& step, HWND hWnd);
    // A key or type step's frame: true once its last key went out.
    bool PressKeys(const SStep& step, HWND hWnd);
    static void PostKeyChange(HWND hWnd, unsigned nKey, bool bDown);
    CYvDialog* Layer(unsigned nDialog) const;
    bool IsCovered(POINT pt);

    std::vector<SStep> m_steps;
    std::vector<SStep> m_rules;
    std::string m_strBattleSteps;
    std::size_t m_nNext = 0;
    // A clickat step has moved the pointer to its point; the press follows
    // in the next frame.
    bool m_bPointerResting = false;
    // A role step: the point of the body tried (from the feet up) and how
    // many frames it has looked; a key or type step: the frames it pressed
    // and released keys (two a key).
    int m_nRoleTry = 0;
    int m_nRoleFrames = 0;
    std::size_t m_nTyped = 0;
    // A drag step: the frames it has moved the pointer and pressed.
    int m_nDragFrame = 0;
    // A key held through a press, up in the keyboard's state next frame.
    unsigned m_nHeldUntilNextFrame = 0;
    CellPoint m_fnCellPoint = nullptr;
    void* m_pCellOwner = nullptr;
    RoleFeet m_fnRoleFeet = nullptr;
    RoleHovered m_fnRoleHovered = nullptr;
    void* m_pRoleOwner = nullptr;
    CoverTest m_fnCovered = nullptr;
    void* m_pCoverOwner = nullptr;
    LayerFinder m_fnLayer = nullptr;
    void* m_pLayerOwner = nullptr;
    // The covered point last told in the trace (told once while it waits).
    bool m_bToldCover = false;
    bool m_bToldDone = false;
    // Trace lines seen since the wait before them began.
    std::vector<std::string> m_seen;
};
