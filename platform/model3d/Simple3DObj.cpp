/*
 * Gives out 3D objects that remember what they are told and draw themselves as flat shapes through
 * the current backend. A create function checks the library switch, makes an object with the next
 * serial number and journals it. Setters log their arguments and store them in the object's
 * ObjDraw state; Draw shows that state and, while the journal records, appends a copy of it. Test
 * settings and both journals share one Library behind one mutex, while the counters are atomics
 * read without it. The mutex is not recursive, so Log and the constructor must be called with it
 * free.
 */
#include "model3d/ISimple3DObj.h"

#include "backend/Backend.h"
#include "gfx/CMyBitmap.h"
#include "trace/Journal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <mutex>
#include <new>
#include <utility>

namespace {

using plat::model3d::ObjCall;
using plat::model3d::ObjDraw;

struct HitArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    float distance = 0;
};

// All of this is read and written with the mutex held. frameCounts is keyed by the creation id, so
// an object number and a texture of equal value share one entry; hitAreas is keyed by serial
// number.
struct Library {
    std::mutex mutex;
    std::vector<ObjCall> calls;
    std::vector<ObjDraw> draws;
    std::map<DWORD, int> frameCounts;
    std::map<int, HitArea> hitAreas;
    bool createAvailable = true;
    bool addProcPhyOk = true;
};

Library& Lib() {
    // Built on first use, so it is ready even for a caller that runs during another file's static
    // initialisation.
    static Library l;
    return l;
}

std::atomic<int> g_liveObjects{0};
// The last serial given out. The constructor increments before it reads, so the first object is 1
// and 0 stays free for entries that belong to no object.
std::atomic<int> g_lastSerial{0};

bool Recording() {
    return plat::IsRecording(plat::JournalKind::Model3D);
}

// The call is copied into the journal only while it records.
void Log(int obj, const char* op, std::initializer_list<double> args) {
    // Tested before locking, so a call that is not recorded takes no lock. Callers cast their ints
    // because a braced list of double refuses a narrowing int variable, while a float widens by
    // itself.
    if (!Recording())
        return;
    std::lock_guard lock(Lib().mutex);
    plat::JournalAppend(Lib().calls, ObjCall{obj, op, args});
}

class CSimple3DObj final : public ISimple3DObj {
public:
    CSimple3DObj(bool procedural, DWORD id) {
        m_state.obj = ++g_lastSerial;
        m_state.procedural = procedural;
        m_state.id = id;
        std::lock_guard lock(Lib().mutex);
        // The frame count is looked up once, here: a later SetFrameCount leaves existing objects
        // as they are.
        auto it = Lib().frameCounts.find(id);
        m_frames = it != Lib().frameCounts.end() ? it->second : 1;
        ++g_liveObjects;
    }
    ~CSimple3DObj() override { --g_liveObjects; }

    int Serial() const { return m_state.obj; }

    void Release() override {
        // Logged first, because the serial number goes with the object.
        Log(Serial(), "release", {});
        delete this;
    }

    void Draw(int x, int y, int nMode1, int nMode2) override {
        Log(Serial(), "draw", {double(x), double(y), double(nMode1), double(nMode2)});
        m_state.drawX = x;
        m_state.drawY = y;
        m_state.mode1 = nMode1;
        m_state.mode2 = nMode2;
        // Set whether or not the journal records, since HitTest depends on it. Show likewise comes
        // before the recording test, so the picture does not depend on the journal.
        m_drawn = true;
        Show();
        if (!Recording())
            return;
        std::lock_guard lock(Lib().mutex);
        // Stored by value, so setters called afterwards do not alter a recorded draw. The vertices
        // are not part of the state; the copy carries just the triangle count.
        plat::JournalAppend(Lib().draws, m_state);
    }

    void SetPos(int x, int y, int z, int nReserved, float fScale) override {
        Log(Serial(), "setpos", {double(x), double(y), double(z), double(nReserved), fScale});
        m_state.x = x;
        m_state.y = y;
        m_state.z = z;
        m_state.posScale = fScale;
    }

    void SetDepth(float fDepth) override {
        Log(Serial(), "setdepth", {fDepth});
        m_state.depth = fDepth;
    }

    void SetRotation(int a, int b, int c) override {
        Log(Serial(), "setrotation", {double(a), double(b), double(c)});
        m_state.rotation[0] = a;
        m_state.rotation[1] = b;
        m_state.rotation[2] = c;
    }

    void SetLight(int nIndex, float x, float y, float z, float a, float r, float g,
                  float b) override {
        Log(Serial(), "setlight", {double(nIndex), x, y, z, a, r, g, b});
        m_state.light = nIndex;
        m_state.lightDir[0] = x;
        m_state.lightDir[1] = y;
        m_state.lightDir[2] = z;
        m_state.lightColour[0] = a;
        m_state.lightColour[1] = r;
        m_state.lightColour[2] = g;
        m_state.lightColour[3] = b;
    }

    void SetMode(int nMode) override {
        Log(Serial(), "setmode", {double(nMode)});
        m_state.mode = nMode;
    }

    void SetColor(float r, float g, float b, float a) override {
        Log(Serial(), "setcolor", {r, g, b, a});
        m_state.colour[0] = r;
        m_state.colour[1] = g;
        m_state.colour[2] = b;
        m_state.colour[3] = a;
    }

    void SetFrame(int nFrame) override {
        Log(Serial(), "setframe", {double(nFrame)});
        m_state.frame = nFrame;
    }

    void SetScale(float x, float y, float z) override {
        Log(Serial(), "setscale", {x, y, z});
        m_state.scale[0] = x;
        m_state.scale[1] = y;
        m_state.scale[2] = z;
    }

    int GetFrameCount() override {
        Log(Serial(), "getframecount", {});
        return m_frames;
    }

    BOOL HitTest(int x, int y, float* pDistance) override {
        Log(Serial(), "hittest", {double(x), double(y)});
        if (!m_drawn)
            return 0;
        HitArea area;
        {
            // The area is copied out inside this block, so the lock is held for the lookup alone.
            std::lock_guard lock(Lib().mutex);
            auto it = Lib().hitAreas.find(Serial());
            if (it == Lib().hitAreas.end())
                return 0;
            area = it->second;
        }
        // Half-open on both axes: with left 10 and right 20, x = 10 hits and x = 20 misses. A miss
        // leaves *pDistance untouched.
        if (x < area.left || x >= area.right || y < area.top || y >= area.bottom)
            return 0;
        if (pDistance)
            *pDistance = area.distance;
        return 1;
    }

    BOOL AddProcPhy(int nTriangles, const float* pVertices, const float* pTexCoords) override {
        Log(Serial(), "addprocphy", {double(nTriangles)});
        // Runs after the log entry, so refused calls are journaled too. Both arrays must be given,
        // though of the two just the vertices are stored.
        if (!m_state.procedural || nTriangles <= 0 || !pVertices || !pTexCoords)
            return 0;
        {
            std::lock_guard lock(Lib().mutex);
            if (!Lib().addProcPhyOk)
                return 0;
        }
        // The triangles are kept to be drawn, within a bound: a map file
        // names their count.
        const std::size_t room = kMaxTriangles - m_vertices.size() / 9;
        // A triangle takes 9 floats, and room cannot wrap below zero because the vector never
        // grows past kMaxTriangles * 9. With 4000 held and 200 added, room is 96 and 96 are kept.
        const std::size_t kept = std::min<std::size_t>(room, static_cast<std::size_t>(nTriangles));
        m_vertices.insert(m_vertices.end(), pVertices, pVertices + kept * 9);
        // Counts what the caller asked for, not what was kept: in that case it grows by 200, so it
        // can exceed the number of triangles drawn.
        m_state.triangles += nTriangles;
        return 1;
    }

private:
    static constexpr std::size_t kMaxTriangles = 4096;

    // What an object shows: a procedural object its triangles, outlined and
    // lightly filled in a colour of its texture; a ready-made one a framed
    // square with its number. Its point lies on the ground at (x, depth),
    // its y upwards as a negative height; the scene's camera puts it on the
    // screen.
    void Show() {
        // The picture follows position, depth and colour, and for procedural objects also the
        // three-axis scale. The other values are recorded without changing the shape.
        const float* c = m_state.colour;
        const auto channel = [](float v) {
            return static_cast<DWORD>(
                std::lround(std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f) * 255));
        };
        // The mask leaves 7 bits a channel and the OR sets the eighth, so each channel of the hue
        // is at least 128 and stays visible. The same id gives the same hue: id 1 gives 0xB7F9B1.
        const DWORD hue = 0x808080u | (static_cast<DWORD>(m_state.id) * 0x9E3779B1u & 0x7F7F7F);
        // Each channel is scaled by its colour factor: factor 0.5 becomes 128, and 0xB7 (183) *
        // 128 / 255 gives 91. A factor that is not finite counts as 1.
        const DWORD rgb = ((((hue >> 16) & 0xFF) * channel(c[0]) / 255) << 16) |
                          ((((hue >> 8) & 0xFF) * channel(c[1]) / 255) << 8) |
                          ((hue & 0xFF) * channel(c[2]) / 255);
        const DWORD alpha = channel(c[3]);
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Polygon;
        const float px = static_cast<float>(m_state.x);
        const float py = m_state.depth;
        const float ph = -static_cast<float>(m_state.y);
        if (!m_state.procedural) {
            int sx = 0, sy = 0;
            CMyBitmap::SceneToScreen(px, py, ph, sx, sy);
            constexpr int kHalf = 12;
            op.pointCount = 4;
            // The square is 24 units wide around the projected point, whatever the object's scale.
            op.points[0] = CMyPos{sx - kHalf, sy - kHalf};
            op.points[1] = CMyPos{sx + kHalf, sy - kHalf};
            op.points[2] = CMyPos{sx + kHalf, sy + kHalf};
            op.points[3] = CMyPos{sx - kHalf, sy + kHalf};
            op.colour2 = (alpha << 24) | rgb;
            // Built once, as the id does not change after construction.
            if (m_label.empty())
                m_label = "object " + std::to_string(m_state.id);
            op.text = m_label;
            plat::backend::Current().Draw(op);
            return;
        }
        op.pointCount = 3;
        // The fill takes three eighths of the outline's alpha, 95 for a full 255, so overlapping
        // triangles show through.
        op.colour = ((alpha * 3 / 8) << 24) | rgb;
        op.colour2 = (alpha << 24) | rgb;
        const float* s = m_state.scale;
        // Steps one triangle at a time. The same op is used again for each: the colours stay and
        // just the three points change.
        for (std::size_t t = 0; t + 9 <= m_vertices.size(); t += 9) {
            for (int v = 0; v < 3; ++v) {
                const float* p = &m_vertices[t + static_cast<std::size_t>(v) * 3];
                CMyBitmap::SceneToScreen(px + p[0] * s[0], py + p[1] * s[1], ph + p[2] * s[2],
                                         op.points[v].x, op.points[v].y);
            }
            plat::backend::Current().Draw(op);
        }
    }

    std::vector<float> m_vertices; // three x, y, z a triangle
    std::string m_label;
    ObjDraw m_state;
    int m_frames = 1;
    bool m_drawn = false;
};

bool CanCreate() {
    // The lock ends with this function. It must be free again before the constructor runs, which
    // takes the same mutex.
    std::lock_guard lock(Lib().mutex);
    return Lib().createAvailable;
}

} // namespace

ISimple3DObj* Simple3DObjCreate(DWORD idObj) {
    // Refused before construction, so a failed creation uses up no serial number and leaves no
    // journal entry.
    if (!CanCreate())
        return nullptr;
    auto* obj = new (std::nothrow) CSimple3DObj(false, idObj);
    if (obj)
        Log(obj->Serial(), "create", {double(idObj)});
    return obj;
}

ISimple3DObj* Simple3DProcedureObjCreate(DWORD idTexture, int a, int b, int c, int d) {
    if (!CanCreate())
        return nullptr;
    auto* obj = new (std::nothrow) CSimple3DObj(true, idTexture);
    if (obj)
        Log(obj->Serial(), "createproc",
            {double(idTexture), double(a), double(b), double(c), double(d)});
    return obj;
}

void LoadAdjustConfig() {
    // A journal entry is all that comes of this call.
    Log(0, "loadadjust", {});
}

namespace plat::model3d {

std::vector<ObjCall> Calls() {
    std::lock_guard lock(Lib().mutex);
    return Lib().calls;
}

std::vector<ObjCall> Calls(int obj) {
    std::vector<ObjCall> out;
    // Filters a copy made by the other overload, which takes and drops the lock itself; locking
    // here as well would lock the mutex twice.
    for (auto& c : Calls())
        if (c.obj == obj)
            out.push_back(c);
    return out;
}

std::vector<ObjDraw> Draws() {
    std::lock_guard lock(Lib().mutex);
    return Lib().draws;
}

void ClearJournal() {
    std::lock_guard lock(Lib().mutex);
    Lib().calls.clear();
    Lib().draws.clear();
}

int LastObject() {
    return g_lastSerial.load();
}

int LiveObjects() {
    return g_liveObjects.load();
}

void SetFrameCount(DWORD id, int nFrames) {
    std::lock_guard lock(Lib().mutex);
    Lib().frameCounts[id] = nFrames;
}

void SetCreateAvailable(bool available) {
    std::lock_guard lock(Lib().mutex);
    Lib().createAvailable = available;
}

void SetAddProcPhyResult(bool ok) {
    std::lock_guard lock(Lib().mutex);
    Lib().addProcPhyOk = ok;
}

void SetHitArea(int obj, int left, int top, int right, int bottom, float distance) {
    std::lock_guard lock(Lib().mutex);
    // Replaces an earlier area. The object need not exist yet, since the serial number is just a
    // key.
    Lib().hitAreas[obj] = HitArea{left, top, right, bottom, distance};
}

void Reset() {
    // Serial numbers and the live count run on, and existing objects keep their state and frame
    // count. Dropping the hit areas makes drawn objects miss until a new area is set.
    std::lock_guard lock(Lib().mutex);
    Lib().calls.clear();
    Lib().draws.clear();
    Lib().frameCounts.clear();
    Lib().hitAreas.clear();
    Lib().createAvailable = true;
    Lib().addProcPhyOk = true;
}

} // namespace plat::model3d
