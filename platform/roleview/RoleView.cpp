#include "roleview/IRoleView.h"

#include "trace/Journal.h"

#include <algorithm>
#include <initializer_list>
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
        Var(nIndex) = nValue;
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
        const auto it = Find(nIndex);
        const std::int64_t v = it != m_vars.end() && it->first == nIndex ? it->second : 0;
        Log(ViewOp::GetVariable, {nIndex}, {}, v);
        return v;
    }

    int GetFrameAmount(int nAction) override {
        int frames = Frames(nAction);
        Log(ViewOp::GetFrameAmount, {nAction}, {}, frames);
        return frames;
    }

    void SetVariableText(int nIndex, const char* pszText) override {
        std::string text = pszText ? pszText : "";
        if (plat::IsRecording(plat::JournalKind::RoleView)) {
            ViewCall call{m_serial, ViewOp::SetVariableText, {nIndex}, {}, 0, {}};
            call.text = text;
            plat::JournalAppend(S().journal, std::move(call));
        }
        m_texts[nIndex] = std::move(text);
    }

    std::string GetVariableText(int nIndex) override {
        const auto it = m_texts.find(nIndex);
        return it == m_texts.end() ? std::string() : it->second;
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

    // The arguments are copied into the journal only while it records.
    void Log(ViewOp op, std::initializer_list<std::int64_t> ints,
             std::initializer_list<float> floats = {}, std::int64_t result = 0) {
        if (!plat::IsRecording(plat::JournalKind::RoleView))
            return;
        plat::JournalAppend(S().journal, ViewCall{m_serial, op, ints, floats, result, {}});
    }

    const int m_serial;
    const int m_kind;
    // The variables set so far, by index: a role sets and reads a handful of
    // them every frame, so they lie together rather than in tree nodes.
    using Vars = std::vector<std::pair<int, std::int64_t>>;
    Vars::iterator Find(int nIndex) {
        return std::lower_bound(m_vars.begin(), m_vars.end(), nIndex,
                                [](const auto& v, int index) { return v.first < index; });
    }
    std::int64_t& Var(int nIndex) {
        auto it = Find(nIndex);
        if (it == m_vars.end() || it->first != nIndex)
            it = m_vars.insert(it, {nIndex, 0});
        return it->second;
    }
    Vars m_vars;
    std::map<int, std::string> m_texts;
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
