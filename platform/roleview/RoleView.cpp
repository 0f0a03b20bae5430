#include "roleview/IRoleView.h"

#include "trace/Journal.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace plat::roleview {
namespace {

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1; // empty

    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct State {
    std::vector<ViewCall> journal;
    std::map<int, int> frameAmounts;
    int defaultFrames = 8;
    bool createAvailable = true;
    bool releaseThrows = false;
    int nextSerial = 1;
    int live = 0;
};

// Never destroyed: the program's static roles (the hero) release their views
// while the process's static objects are being torn down.
State& S() {
    static State* const s = new State;
    return *s;
}

class CRoleView;
std::map<const IRoleView*, CRoleView*>& Views() {
    static auto* const views = new std::map<const IRoleView*, CRoleView*>;
    return *views;
}

class CRoleView final : public IRoleView {
public:
    explicit CRoleView(int kind) : m_serial(S().nextSerial++), m_kind(kind) {
        ++S().live;
        Views()[this] = this;
        Log(ViewOp::Create, {kind});
    }

    void Release() override {
        Log(ViewOp::Release, {});
        bool throws = S().releaseThrows;
        delete this;
        if (throws)
            throw std::runtime_error("role view release failed");
    }

    void SetVariable(int nIndex, std::int64_t nValue) override {
        m_vars[nIndex] = nValue;
        Log(ViewOp::SetVariable, {nIndex, nValue});
    }

    int SetAction(int nAction, int nRestart, int nVisible, int x, int y, int nShow) override {
        int frames = Frames(nAction);
        Log(ViewOp::SetAction, {nAction, nRestart, nVisible, x, y, nShow}, {}, frames);
        return frames;
    }

    void SetPos(float x, float y, float z, int nAngle, float fScale) override {
        Log(ViewOp::SetPos, {nAngle}, {x, y, z, fScale});
    }

    void SetLight(int nShadowMode, float lx, float ly, float lz, float fAlpha, float r, float g,
                  float b) override {
        Log(ViewOp::SetLight, {nShadowMode}, {lx, ly, lz, fAlpha, r, g, b});
    }

    void SetColor(float a, float r, float g, float b) override {
        Log(ViewOp::SetColor, {}, {a, r, g, b});
    }

    BOOL HitTest(int x, int y, int nOriginX, int nOriginY) override {
        BOOL hit = m_hit.Holds(x, y) ? 1 : 0;
        Log(ViewOp::HitTest, {x, y, nOriginX, nOriginY}, {}, hit);
        return hit;
    }

    int MouseTest(int x, int y) override {
        int hit = m_mouse.Holds(x, y) ? 1 : 0;
        Log(ViewOp::MouseTest, {x, y}, {}, hit);
        return hit;
    }

    std::int64_t GetVariable(int nIndex) override {
        auto it = m_vars.find(nIndex);
        std::int64_t v = it == m_vars.end() ? 0 : it->second;
        Log(ViewOp::GetVariable, {nIndex}, {}, v);
        return v;
    }

    int GetFrameAmount(int nAction) override {
        int frames = Frames(nAction);
        Log(ViewOp::GetFrameAmount, {nAction}, {}, frames);
        return frames;
    }

    int Serial() const { return m_serial; }
    int Kind() const { return m_kind; }
    void SetHit(Box b) { m_hit = b; }
    void SetMouse(Box b) { m_mouse = b; }

private:
    ~CRoleView() override {
        Views().erase(this);
        --S().live;
    }

    static int Frames(int nAction) {
        auto it = S().frameAmounts.find(nAction);
        return it == S().frameAmounts.end() ? S().defaultFrames : it->second;
    }

    void Log(ViewOp op, std::vector<std::int64_t> ints, std::vector<float> floats = {},
             std::int64_t result = 0) {
        plat::JournalAppend(S().journal,
                            ViewCall{m_serial, op, std::move(ints), std::move(floats), result});
    }

    const int m_serial;
    const int m_kind;
    std::map<int, std::int64_t> m_vars;
    Box m_hit;
    Box m_mouse;
};

CRoleView* Find(const IRoleView* pView) {
    auto it = Views().find(pView);
    return it == Views().end() ? nullptr : it->second;
}

} // namespace

std::vector<ViewCall> Journal() {
    return S().journal;
}

std::vector<ViewCall> Calls(int nView) {
    std::vector<ViewCall> out;
    for (const auto& c : S().journal)
        if (c.view == nView)
            out.push_back(c);
    return out;
}

std::vector<ViewCall> Calls(int nView, ViewOp op) {
    std::vector<ViewCall> out;
    for (const auto& c : S().journal)
        if (c.view == nView && c.op == op)
            out.push_back(c);
    return out;
}

void ClearJournal() {
    S().journal.clear();
}

int SerialOf(const IRoleView* pView) {
    const CRoleView* v = Find(pView);
    return v ? v->Serial() : 0;
}

int KindOf(const IRoleView* pView) {
    const CRoleView* v = Find(pView);
    return v ? v->Kind() : -1;
}

int LiveViews() {
    return S().live;
}

void SetFrameAmount(int nAction, int nFrames) {
    S().frameAmounts[nAction] = nFrames;
}

void SetDefaultFrameAmount(int nFrames) {
    S().defaultFrames = nFrames;
}

void SetHitBox(const IRoleView* pView, int left, int top, int right, int bottom) {
    if (CRoleView* v = Find(pView))
        v->SetHit({left, top, right, bottom});
}

void SetMouseBox(const IRoleView* pView, int left, int top, int right, int bottom) {
    if (CRoleView* v = Find(pView))
        v->SetMouse({left, top, right, bottom});
}

void SetCreateAvailable(bool available) {
    S().createAvailable = available;
}

void SetReleaseThrows(bool throws) {
    S().releaseThrows = throws;
}

void Reset() {
    State& s = S();
    s.journal.clear();
    s.frameAmounts.clear();
    s.defaultFrames = 8;
    s.createAvailable = true;
    s.releaseThrows = false;
}

} // namespace plat::roleview

IRoleView* SemmerCreate(int nViewKind) {
    if (!plat::roleview::S().createAvailable)
        return nullptr;
    return new plat::roleview::CRoleView(nViewKind);
}
