#pragma once
// The 3D effect library: a set of named effects drawn together at one point.
// Nothing is rendered here. Each effect plays for a time that depends on its
// name (see SetEffectDuration), and Show hands one Effect call per shown part,
// with the part's state, to the installed drawing backend; the recording
// backend keeps them in the drawing journal (gfx/GfxRecorder.h) while that
// records, so tests can read back what would have been drawn (see Draws below).
// Showing a set allocates nothing and formats nothing.
//
// Parts: every Add appends one part and returns its handle. Handles count up
// from 0 in the order of the adds since the set was created or last cleared,
// and a part keeps its handle until it is removed, so in a freshly cleared set
// the i-th added part has handle i. The per-part operations take that handle;
// the part -1 stands for the whole set (its own transform, combined with each
// part's when drawn).
//
// Everything runs on the user-interface thread.
#include "time/TimeSource.h" // DWORD

#include <string>
#include <vector>

using BOOL = int;

class IMy3DEffect {
public:
    // Creates an empty set; null when the library cannot make one.
    static IMy3DEffect* EffectCreate();

    // Destroys the set.
    virtual void Release() = 0;
    // The per-frame update: parts that have played to their end leave the set.
    virtual void Process() = 0;
    // Removes every part; handles start again from 0.
    virtual void Clear() = 0;
    // Draws the set at an effect position, facing nDir (-1: no direction).
    virtual void Show(int x, int y, int nDir) = 0;
    // Starts the named effect, played nCount times (0 or less: until removed).
    // An empty name adds a part that draws nothing but keeps the numbering.
    // Returns the part's handle, -1 for a null name.
    virtual int Add(const char* pszName, int nCount) = 0;
    // Removes every part of that name.
    virtual void Del(const char* pszName) = 0;
    // Scale of one part, or of the whole set for part -1.
    virtual void SetScale(float x, float y, float z, int nPart = -1, int nFlag = 0) = 0;
    // Placement offset in pixels of one part (-1: the whole set). Kept until changed.
    virtual void SetOffset(int x, int y, int z, int nPart = -1) = 0;
    // Nonzero while a part of that name is still playing.
    virtual BOOL Has(const char* pszName) = 0;
    // Rotation in radians about the three axes, of one part or the whole set.
    virtual void SetRotate(float a, float b, float c, int nPart = -1, int nFlag = 0) = 0;
    // ARGB colour of one part, or of the whole set for part -1.
    virtual void SetColor(DWORD dwColor, int nPart = -1) = 0;
    // Translation of one part, or of the whole set for part -1.
    virtual void SetTranslate(float x, float y, float z, int nPart = -1, int nFlag = 0) = 0;
    // The per-frame reset: scales, rotations, colours and translations of the
    // parts and of the set go back to neutral and the set-up mode to 0.
    // Offsets stay.
    virtual void ResetTransform() = 0;
    // The set-up before a frame's draw; the mode is passed on to the drawing.
    virtual void Setup(int nMode) = 0;

protected:
    virtual ~IMy3DEffect() = default;
};

namespace plat::effect3d {

// How long one play of an effect lasts: per name, else the default (1000 ms
// after Reset). 0 means the effect never ends by itself.
void SetEffectDuration(const char* pszName, DWORD dwMs);
void SetDefaultEffectDuration(DWORD dwMs);
DWORD GetEffectDuration(const char* pszName);

// Makes EffectCreate fail, to test the paths without a set.
void SetCreateAvailable(bool available);

// Number of sets created and not yet released.
int LiveSets();

// Restores the defaults (durations, creation).
void Reset();

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// One part drawn by Show, read back from the drawing journal.
struct EffectDraw {
    int set = 0;    // serial number of the set (sets count up from 1)
    int handle = 0; // the part's handle
    std::string name;
    int x = 0, y = 0, dir = -1; // where Show was called
    int mode = 0;               // the set-up mode
    DWORD colour = 0xffffffff;  // the part's colour
    DWORD setColour = 0xffffffff;
    Vec3 scale{1, 1, 1}, rotate, translate, offset;
    Vec3 setScale{1, 1, 1}, setRotate, setTranslate, setOffset;
};

// The parts drawn in the open journal, in order.
std::vector<EffectDraw> Draws();

} // namespace plat::effect3d
