#pragma once
// The role view library: the animated 3D body of one role look, with its parts
// (hair, armor, weapons, mount) held in numbered variables, playing numbered
// actions. Nothing is rendered here. While the role-view journal records
// (trace/Journal.h, JournalKind::RoleView) every call a view receives is
// written to one process-wide journal (see the plat::roleview functions
// below), so tests read back what the role code asked of its views; the
// answers a view gives (frame amounts, hits) are set by the tests and do not
// depend on the recording.
//
// Everything runs on the user-interface thread.
#include <cstdint>
#include <string>
#include <vector>

using BOOL = int;

class IRoleView {
public:
    // Destroys the view.
    virtual void Release() = 0;
    // Sets a part or a variable (0 body look, 1 hair, 2 head, 3 transform body,
    // 4 armor or dress, 6 right weapon, 7 left weapon, 8 mount, 9 extra part,
    // 10 current frame, ...).
    virtual void SetVariable(int nIndex, std::int64_t nValue) = 0;
    // Selects an action. With nRestart 1 the action starts from its first
    // frame; called with all other arguments 0 it only keeps the action
    // selected. Returns the action's number of frames.
    virtual int SetAction(int nAction, int nRestart, int nVisible, int x, int y, int nShow) = 0;
    // Places the body: screen point, height, facing angle in degrees, scale.
    virtual void SetPos(float x, float y, float z, int nAngle, float fScale) = 0;
    // Light direction, shadow mode, shadow alpha and light colour.
    virtual void SetLight(int nShadowMode, float lx, float ly, float lz, float fAlpha, float r,
                          float g, float b) = 0;
    // Body colour, each channel 0.0 to 1.0.
    virtual void SetColor(float a, float r, float g, float b) = 0;
    // True when the point lies on the body; the origin is the frame of
    // reference the caller measured the point in.
    virtual BOOL HitTest(int x, int y, int nOriginX, int nOriginY) = 0;
    // Nonzero when the point (an effect position) lies on the body.
    virtual int MouseTest(int x, int y) = 0;
    // The variable's value, 0 when never set.
    virtual std::int64_t GetVariable(int nIndex) = 0;
    // Number of frames of an action.
    virtual int GetFrameAmount(int nAction) = 0;
    // Sets a text variable (40: the body's material name); null clears it.
    virtual void SetVariableText(int nIndex, const char* pszText) = 0;
    // The text variable's value, empty when never set.
    virtual std::string GetVariableText(int nIndex) = 0;

protected:
    virtual ~IRoleView() = default;
};

// Creates a view of the given kind; null when the library cannot make one.
IRoleView* SemmerCreate(int nViewKind);

namespace plat::roleview {

enum class ViewOp {
    Create, // ints: view kind
    Release,
    SetVariable,     // ints: index, value
    SetAction,       // ints: action, restart, visible, x, y, show; result: frames
    SetPos,          // floats: x, y, z, scale; ints: angle
    SetLight,        // ints: shadow mode; floats: lx, ly, lz, alpha, r, g, b
    SetColor,        // floats: a, r, g, b
    HitTest,         // ints: x, y, origin x, origin y; result
    MouseTest,       // ints: x, y; result
    GetVariable,     // ints: index; result
    GetFrameAmount,  // ints: action; result
    SetVariableText, // ints: index; text
};

struct ViewCall {
    int view = 0; // serial number of the view (views count up from 1)
    ViewOp op = ViewOp::Create;
    std::vector<std::int64_t> ints;
    std::vector<float> floats;
    std::int64_t result = 0;
    std::string text;
};

// Every call since the last Reset or ClearJournal, in order.
std::vector<ViewCall> Journal();
// The calls of one view (by serial number), optionally of one kind only.
std::vector<ViewCall> Calls(int nView);
std::vector<ViewCall> Calls(int nView, ViewOp op);
void ClearJournal();

// The serial number of a live view, 0 for null or a view that is gone.
int SerialOf(const IRoleView* pView);
// The kind a live view was created with, -1 when unknown.
int KindOf(const IRoleView* pView);
// Number of views created and not yet released.
int LiveViews();

// Frames an action has in every view: per action, else the default (8 after
// Reset). 0 is a valid answer (the caller decides what a view without frames
// plays).
void SetFrameAmount(int nAction, int nFrames);
void SetDefaultFrameAmount(int nFrames);

// The body's boxes of one live view, inclusive: HitTest hits when (x, y) lies
// in the hit box, MouseTest when (x, y) lies in the mouse box. Both empty when
// the view is created.
void SetHitBox(const IRoleView* pView, int left, int top, int right, int bottom);
void SetMouseBox(const IRoleView* pView, int left, int top, int right, int bottom);

// Makes SemmerCreate fail, to test the paths without a view.
void SetCreateAvailable(bool available);
// Makes Release throw after the view is destroyed, to test the callers'
// guards.
void SetReleaseThrows(bool throws);

// Restores the defaults and empties the journal (live views stay alive).
void Reset();

} // namespace plat::roleview
