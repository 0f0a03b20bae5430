#pragma once
// The simple 3D object library: ready-made objects by number and procedural
// objects that the caller fills with textured triangles. Nothing is rendered
// here. While the model journal records (trace/Journal.h, JournalKind::Model3D)
// every call made on an object is written to it with its arguments (see Calls
// below), and each Draw keeps a copy of the object's state at that moment (see
// Draws), so tests can read back what would have been drawn.
// The journal keeps the most recent entries only (tens of thousands), so a
// running game does not grow it without end.
//
// Objects answer hit tests only where a test has given them a hit area, and
// only after they have been drawn: a hit is judged on the object as last drawn.
//
// Everything runs on the user-interface thread.
#include "time/TimeSource.h" // DWORD

#include <string>
#include <vector>

using BOOL = int;

class ISimple3DObj {
public:
    // Destroys the object; the caller drops its pointer.
    virtual void Release() = 0;
    // Draws the object at its current position with two draw modes.
    virtual void Draw(int x, int y, int nMode1, int nMode2) = 0;
    // Position in world units (the fourth value is unused) and a uniform scale.
    virtual void SetPos(int x, int y, int z, int nReserved, float fScale) = 0;
    // The third coordinate used to order the draws.
    virtual void SetDepth(float fDepth) = 0;
    virtual void SetRotation(int a, int b, int c) = 0;
    // The light of the next draw: its index, direction and colour with strength.
    virtual void SetLight(int nIndex, float x, float y, float z, float a, float r, float g,
                          float b) = 0;
    virtual void SetMode(int nMode) = 0;
    // Colour factors of the draw, 0 to 1 each.
    virtual void SetColor(float r, float g, float b, float a) = 0;
    // The animation frame of the next draw.
    virtual void SetFrame(int nFrame) = 0;
    virtual void SetScale(float x, float y, float z) = 0;
    virtual int GetFrameCount() = 0;
    // Whether the screen point lies on the object as last drawn; the distance
    // from the eye goes to *pDistance (when given) on a hit.
    virtual BOOL HitTest(int x, int y, float* pDistance) = 0;
    // Fills a procedural object with nTriangles triangles: three x, y, z
    // vertices and three u, v pairs each. FALSE for a ready-made object, for
    // bad arguments, or when a test makes it fail.
    virtual BOOL AddProcPhy(int nTriangles, const float* pVertices, const float* pTexCoords) = 0;

protected:
    virtual ~ISimple3DObj() = default;
};

// The ready-made object with that number; null when the library cannot make one.
ISimple3DObj* Simple3DObjCreate(DWORD idObj);
// An empty procedural object drawn with a texture; null when it cannot be made.
// The four values choose how the library builds it and are kept as given.
ISimple3DObj* Simple3DProcedureObjCreate(DWORD idTexture, int a, int b, int c, int d);
// Reads the role adjustment settings again (journal: object 0, "loadadjust").
void LoadAdjustConfig();

namespace plat::model3d {

// One call made on an object (or a creation), in journal order. The object is
// named by its serial number (objects count up from 1 since the program
// started). Creations are "create" (id) and "createproc" (texture, a, b, c, d).
struct ObjCall {
    int obj = 0;
    std::string op;
    std::vector<double> args;
};

// The state of an object when it was drawn.
struct ObjDraw {
    int obj = 0;
    bool procedural = false;
    DWORD id = 0; // object number, or texture of a procedural object
    int frame = 0;
    int x = 0, y = 0, z = 0;
    float posScale = 1.0f;
    float depth = 0;
    int mode = 0;
    float scale[3] = {1, 1, 1};
    float colour[4] = {1, 1, 1, 1};
    int light = 0;
    float lightDir[3] = {0, 0, 0};
    float lightColour[4] = {0, 0, 0, 0};
    int rotation[3] = {0, 0, 0};
    int triangles = 0;
    int drawX = 0, drawY = 0, mode1 = 0, mode2 = 0;
};

std::vector<ObjCall> Calls();
// The calls made on one object, in order.
std::vector<ObjCall> Calls(int obj);
std::vector<ObjDraw> Draws();
// Empties the journal (objects keep their state).
void ClearJournal();

// Serial number of the most recently created object (0 before any).
int LastObject();
// Number of objects created and not yet released.
int LiveObjects();

// Frame count of objects with this number (ready-made) or texture
// (procedural) created from now on; 1 when not set.
void SetFrameCount(DWORD id, int nFrames);
// Makes creation fail, or AddProcPhy answer FALSE, to test those paths.
void SetCreateAvailable(bool available);
void SetAddProcPhyResult(bool ok);
// The screen rectangle (right and bottom exclusive) where an object is hit
// once drawn, and the distance it reports. Kept until Reset.
void SetHitArea(int obj, int left, int top, int right, int bottom, float distance);

// Empties the journal and restores the defaults.
void Reset();

} // namespace plat::model3d
