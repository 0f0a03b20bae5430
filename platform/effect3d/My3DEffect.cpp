/*
 * Keeps sets of named, timed effect parts and turns the live ones into draw operations for the
 * current backend. Add stamps a part with its start time and a duration looked up in the shared
 * settings; Show draws named parts that have not ended, and Process removes the ended ones. The
 * settings and the two counters are shared by all sets: a mutex guards the settings and the
 * counters are atomic, but a set's own parts have no lock. Draws goes the other way, unpacking
 * recorded operations into EffectDraw records.
 */
#include "effect3d/IMy3DEffect.h"

#include "gfx/GfxRecorder.h"

#include <atomic>
#include <map>
#include <mutex>
#include <new>

namespace {

constexpr DWORD kDefaultDurationMs = 1000;

using plat::effect3d::Vec3;

struct Settings {
    std::mutex mutex;
    std::map<std::string, DWORD> durations;
    DWORD defaultDuration = kDefaultDurationMs;
    bool createAvailable = true;
};

// Built on first call, so it is ready even for code that runs during static initialisation.
// Callers take the mutex themselves before touching the other fields.
Settings& Cfg() {
    static Settings s;
    return s;
}

std::atomic<int> g_liveSets{0};
std::atomic<int> g_nextSerial{1};

struct Transform {
    Vec3 scale{1, 1, 1};
    Vec3 rotate;
    Vec3 translate;
    DWORD colour = 0xffffffff;
};

struct Part {
    // An identity, not an index: removing parts shifts the vector while handles stay the same.
    int handle = 0;
    std::string name;
    int count = 1;
    DWORD start = 0;
    DWORD duration = 0;
    Transform tf;
    Vec3 offset;

    bool Over(DWORD now) const {
        // Such a part never ends by time; it stays until Del or Clear. The test also keeps a
        // negative count out of the unsigned product below.
        if (count <= 0 || duration == 0)
            return false;
        // Measured as elapsed time so a wrap of the clock does not end it early.
        unsigned long long life = static_cast<unsigned long long>(duration) * count;
        // With duration 1000 and count 3 the life is 3000. A part started at 0xFFFFFF00 and
        // checked at 0x100 has run 0x200, or 512 ms, so it goes on.
        return static_cast<DWORD>(now - start) >= life;
    }
};

plat::backend::EffectState::Vec3 ToState(const Vec3& v) {
    return {v.x, v.y, v.z};
}

Vec3 FromState(const plat::backend::EffectState::Vec3& v) {
    return {v.x, v.y, v.z};
}

plat::backend::EffectState::Transform ToState(const Transform& tf, const Vec3& offset) {
    return {ToState(tf.scale), ToState(tf.rotate), ToState(tf.translate), ToState(offset)};
}

class CMy3DEffect final : public IMy3DEffect {
public:
    CMy3DEffect() : m_serial(g_nextSerial++) { ++g_liveSets; }
    ~CMy3DEffect() override { --g_liveSets; }

    void Release() override { delete this; }

    void Process() override {
        if (m_parts.empty())
            return;
        DWORD now = timeGetTime();
        std::erase_if(m_parts, [now](const Part& p) { return p.Over(now); });
    }

    // Handles start again from 0, so one kept from before may name a new part. The set's
    // transform, offset and mode stay.
    void Clear() override {
        m_parts.clear();
        m_nextHandle = 0;
    }

    void Show(int x, int y, int nDir) override {
        // Most sets of a frame are empty: they cost a test and nothing else.
        if (m_parts.empty())
            return;
        DWORD now = timeGetTime();
        plat::backend::IBackend& backend = plat::backend::Current();
        // One state on the stack serves every part and op only points to it, so the pointer is
        // good only during the Draw call.
        plat::backend::EffectState state;
        state.mode = m_mode;
        state.set = ToState(m_set, m_setOffset);
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Effect;
        op.x1 = x;
        op.y1 = y;
        op.a = nDir;
        op.c = m_serial;
        op.colour2 = m_set.colour;
        op.effect = &state;
        for (const Part& p : m_parts) {
            // A part past its end waits for the next Process to leave; an
            // unnamed part only holds its place in the numbering.
            if (p.name.empty() || p.Over(now))
                continue;
            // Scale, rotation and translation travel only in the state. The screen point below
            // counts the offsets alone, so SetTranslate does not move it.
            state.part = ToState(p.tf, p.offset);
            // Where the part shows: the point and both offsets, through the
            // scene's camera.
            CMyBitmap::SceneToScreen(static_cast<float>(x) + m_setOffset.x + p.offset.x,
                                     static_cast<float>(y) + m_setOffset.y + p.offset.y,
                                     -(m_setOffset.z + p.offset.z), op.x2, op.y2);
            op.b = p.handle;
            op.text = p.name;
            op.colour = p.tf.colour;
            backend.Draw(op);
        }
    }

    // Returns the new handle, or -1 for a null name. The setters read -1 as the whole set, so
    // check the result before passing it on. Adding "a", "" and "b" to a new set gives 0, 1 and 2.
    int Add(const char* pszName, int nCount) override {
        if (!pszName)
            return -1;
        Part p;
        p.handle = m_nextHandle++;
        p.name = pszName;
        p.count = nCount;
        p.start = timeGetTime();
        // Fixed here: later changes to the settings do not reach parts already added. Duration 0
        // keeps an unnamed part from ever ending.
        p.duration = p.name.empty() ? 0 : plat::effect3d::GetEffectDuration(pszName);
        m_parts.push_back(std::move(p));
        return m_parts.back().handle;
    }

    void Del(const char* pszName) override {
        if (!pszName || m_parts.empty())
            return;
        // Duplicates all go, ended or not; the remaining parts keep their handles.
        std::erase_if(m_parts, [pszName](const Part& p) { return p.name == pszName; });
    }

    void SetScale(float x, float y, float z, int nPart, int) override {
        if (Transform* tf = Target(nPart))
            tf->scale = {x, y, z};
    }

    void SetOffset(int x, int y, int z, int nPart) override {
        Vec3 o{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        // Offsets lie outside Transform, so Target cannot serve here. An unknown handle is
        // ignored.
        if (nPart == -1) {
            m_setOffset = o;
        } else if (Part* p = Find(nPart)) {
            p->offset = o;
        }
    }

    BOOL Has(const char* pszName) override {
        // Most roles carry no part: asked every frame, they need no clock.
        if (!pszName || m_parts.empty())
            return 0;
        DWORD now = timeGetTime();
        for (const Part& p : m_parts)
            if (p.name == pszName && !p.Over(now))
                return 1;
        return 0;
    }

    void SetRotate(float a, float b, float c, int nPart, int) override {
        if (Transform* tf = Target(nPart))
            tf->rotate = {a, b, c};
    }

    void SetColor(DWORD dwColor, int nPart) override {
        if (Transform* tf = Target(nPart))
            tf->colour = dwColor;
    }

    void SetTranslate(float x, float y, float z, int nPart, int) override {
        if (Transform* tf = Target(nPart))
            tf->translate = {x, y, z};
    }

    // Colours return to opaque white along with the transforms, but the offsets of the set and its
    // parts stay.
    void ResetTransform() override {
        for (Part& p : m_parts)
            p.tf = Transform{};
        m_set = Transform{};
        m_mode = 0;
    }

    void Setup(int nMode) override { m_mode = nMode; }

private:
    // The pointer is good only until parts are added or removed.
    Part* Find(int handle) {
        for (Part& p : m_parts)
            if (p.handle == handle)
                return &p;
        return nullptr;
    }

    // The part's transform, the set's for -1, null for an unknown handle.
    Transform* Target(int nPart) {
        if (nPart == -1)
            return &m_set;
        Part* p = Find(nPart);
        return p ? &p->tf : nullptr;
    }

    int m_serial;
    std::vector<Part> m_parts;
    int m_nextHandle = 0;
    Transform m_set;
    Vec3 m_setOffset;
    int m_mode = 0;
};

} // namespace

// The caller owns the set and ends it with Release. Null means either that creation is switched
// off or that memory ran out.
IMy3DEffect* IMy3DEffect::EffectCreate() {
    {
        std::lock_guard lock(Cfg().mutex);
        if (!Cfg().createAvailable)
            return nullptr;
    }
    return new (std::nothrow) CMy3DEffect();
}

namespace plat::effect3d {

void SetEffectDuration(const char* pszName, DWORD dwMs) {
    if (!pszName)
        return;
    std::lock_guard lock(Cfg().mutex);
    // Replaces an earlier value for the name. A duration of 0 makes parts added from now on
    // endless.
    Cfg().durations[pszName] = dwMs;
}

void SetDefaultEffectDuration(DWORD dwMs) {
    std::lock_guard lock(Cfg().mutex);
    Cfg().defaultDuration = dwMs;
}

// Takes the settings mutex, which is not recursive, so never call it with that lock held.
DWORD GetEffectDuration(const char* pszName) {
    std::lock_guard lock(Cfg().mutex);
    if (pszName) {
        auto it = Cfg().durations.find(pszName);
        if (it != Cfg().durations.end())
            return it->second;
    }
    return Cfg().defaultDuration;
}

void SetCreateAvailable(bool available) {
    std::lock_guard lock(Cfg().mutex);
    Cfg().createAvailable = available;
}

int LiveSets() {
    return g_liveSets.load();
}

// Restores the settings only; existing sets, the live count and the serial numbers carry on.
void Reset() {
    std::lock_guard lock(Cfg().mutex);
    Cfg().durations.clear();
    Cfg().defaultDuration = kDefaultDurationMs;
    Cfg().createAvailable = true;
}

std::vector<EffectDraw> Draws() {
    std::vector<EffectDraw> out;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Effect)) {
        // Effects placed by a map carry no part state; they are not parts of a set.
        if (!c.effect)
            continue;
        const plat::backend::EffectState& st = *c.effect;
        EffectDraw d;
        // These fields mirror the packing in CMy3DEffect::Show: c is the serial, b the handle, a
        // the direction. Change both places together.
        d.set = c.c;
        d.handle = c.b;
        d.name = c.text;
        d.x = c.x1;
        d.y = c.y1;
        d.dir = c.a;
        d.mode = st.mode;
        d.colour = c.colour;
        d.setColour = c.colour2;
        d.scale = FromState(st.part.scale);
        d.rotate = FromState(st.part.rotate);
        d.translate = FromState(st.part.translate);
        d.offset = FromState(st.part.offset);
        d.setScale = FromState(st.set.scale);
        d.setRotate = FromState(st.set.rotate);
        d.setTranslate = FromState(st.set.translate);
        d.setOffset = FromState(st.set.offset);
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace plat::effect3d
