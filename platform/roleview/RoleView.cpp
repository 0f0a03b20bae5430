#include "roleview/IRoleView.h"

#include "backend/Backend.h"
#include "gfx/CMyBitmap.h"
#include "trace/Journal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// The body of a look as drawn: a framed tile of this size at scale 1.
constexpr int kBodyWidth = 36;
constexpr int kBodyHeight = 72;
constexpr int kStandAction = 100;
constexpr int kBodyIndex = 0;
constexpr int kFrameIndex = 10;
// The view kind whose look's last digit is the role's facing.
constexpr int kFacingInLookKind = 9;

// A colour for each look, the same look always the same; neighbouring looks
// far apart.
DWORD LookColour(std::int64_t look) {
    static constexpr DWORD kColours[] = {0xC8503C, 0x3C78C8, 0xD2A032, 0x5AAA50,
                                         0x9650B4, 0x32AAAA, 0xC86496, 0x8C7850,
                                         0x6E82DC, 0xB4B43C, 0xDC7832, 0x50B48C};
    const auto h = static_cast<std::uint64_t>(look) * 0x9E3779B97F4A7C15ull;
    return 0xFF000000u | kColours[(h >> 32) % std::size(kColours)];
}

// What a view shows while an action plays: the action's name.
const char* ActionName(int action) {
    struct Span {
        int from, to;
        const char* name;
    };
    static constexpr Span kNames[] = {
        {60, 60, "mine"},      {100, 100, "stand"},    {110, 110, "walk"},     {120, 123, "run"},
        {142, 142, "pose"},    {143, 143, "pose end"}, {280, 280, "pick up"},  {291, 292, "walk"},
        {293, 294, "run"},     {299, 299, "carry"},    {320, 323, "slide"},    {330, 337, "cast"},
        {401, 404, "special"}, {470, 470, "bump"},     {500, 500, "take off"}, {501, 501, "land"},
        {550, 550, "cast"},    {730, 730, "fly"},
    };
    for (const Span& s : kNames)
        if (action >= s.from && action <= s.to)
            return s.name;
    return nullptr;
}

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
        // The frame is set once a frame, after the body was placed and its
        // action kept: the body shows now.
        if (nIndex == kFrameIndex)
            Draw();
    }

    int SetAction(int nAction, int nRestart, int nVisible, int x, int y, int nShow) override {
        int frames = Frames(nAction);
        Log(ViewOp::SetAction, {nAction, nRestart, nVisible, x, y, nShow}, {}, frames);
        if (nAction != m_action) {
            m_action = nAction;
            // An action without a name of its own shows none: a number over
            // a body tells a person nothing.
            const char* name = nAction == kStandAction ? nullptr : ActionName(nAction);
            m_label = name != nullptr ? name : "";
        }
        return frames;
    }

    void SetPos(float x, float y, float z, int nAngle, float fScale) override {
        Log(ViewOp::SetPos, {nAngle}, {x, y, z, fScale});
        m_placed = true;
        m_pos[0] = x;
        m_pos[1] = y;
        m_pos[2] = z;
        m_angle = nAngle;
        m_scale = fScale;
    }

    void SetLight(int nShadowMode, float lx, float ly, float lz, float fAlpha, float r, float g,
                  float b) override {
        Log(ViewOp::SetLight, {nShadowMode}, {lx, ly, lz, fAlpha, r, g, b});
    }

    void SetColor(float a, float r, float g, float b) override {
        Log(ViewOp::SetColor, {}, {a, r, g, b});
        m_colour[0] = a;
        m_colour[1] = r;
        m_colour[2] = g;
        m_colour[3] = b;
    }

    // Without a box a test gave, a point hits the body where it was last
    // drawn: HitTest takes a screen point, MouseTest a point of the scene.
    BOOL HitTest(int x, int y, int nOriginX, int nOriginY) override {
        const bool on = m_hitSet ? m_hit.Holds(x, y) : m_drawn.Holds(x, y);
        BOOL hit = on ? 1 : 0;
        Log(ViewOp::HitTest, {x, y, nOriginX, nOriginY}, {}, hit);
        return hit;
    }

    int MouseTest(int x, int y) override {
        bool on = false;
        if (m_mouseSet) {
            on = m_mouse.Holds(x, y);
        } else if (m_drawn.right >= m_drawn.left) {
            int sx = 0, sy = 0;
            CMyBitmap::SceneToScreen(static_cast<float>(x), static_cast<float>(y), 0.0f, sx, sy);
            on = m_drawn.Holds(sx, sy);
        }
        m_hover = on;
        int hit = on ? 1 : 0;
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
    void SetHit(Box b) {
        m_hit = b;
        m_hitSet = true;
    }
    void SetMouse(Box b) {
        m_mouse = b;
        m_mouseSet = true;
    }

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
    // Every role calls a view several times a frame, mostly with the journal
    // off: only the check stays at the call, the recording is kept out of line.
    void Log(ViewOp op, std::initializer_list<std::int64_t> ints,
             std::initializer_list<float> floats = {}, std::int64_t result = 0) {
        if (plat::IsRecording(plat::JournalKind::RoleView)) [[unlikely]]
            Record(op, ints, floats, result);
    }
    __attribute__((noinline)) void Record(ViewOp op, std::initializer_list<std::int64_t> ints,
                                          std::initializer_list<float> floats,
                                          std::int64_t result) {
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
    // The body: a framed tile in the colour of its look, standing on the
    // point the view was placed at, a mark towards where it faces, the
    // running action's name over it and a ring while the mouse is on it.
    void Draw() {
        if (!m_placed)
            return;
        int sx = 0, sy = 0;
        CMyBitmap::SceneToScreen(m_pos[0], m_pos[1], m_pos[2], sx, sy);
        const float k = std::clamp(std::isfinite(m_scale) ? m_scale / 0.9f : 1.0f, 0.25f, 4.0f);
        const int w = std::max(4, static_cast<int>(kBodyWidth * k));
        const int h = std::max(8, static_cast<int>(kBodyHeight * k));
        m_drawn = Box{sx - w / 2, sy - h, sx + w / 2, sy};
        const auto channel = [](float v) {
            return static_cast<DWORD>(
                std::lround(std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f) * 255));
        };
        // The colour tints the look's; a colour without alpha counts as
        // opaque and one without any channel as no tint (roles whose colour
        // was never set give 0).
        // A map role's look carries its facing in its last digit
        // (CRole::SetLook): turning is no new look.
        const std::int64_t body = GetLook();
        const DWORD look = LookColour(m_kind == kFacingInLookKind ? body / 10 : body);
        const DWORD red = channel(m_colour[1]), green = channel(m_colour[2]),
                    blue = channel(m_colour[3]), opacity = channel(m_colour[0]);
        const bool tinted = red + green + blue != 0;
        const DWORD r = ((look >> 16) & 0xFF) * (tinted ? red : 255) / 255;
        const DWORD g = ((look >> 8) & 0xFF) * (tinted ? green : 255) / 255;
        const DWORD b = (look & 0xFF) * (tinted ? blue : 255) / 255;
        const DWORD alpha = opacity != 0 ? opacity : 255;
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Figure;
        op.x1 = sx;
        op.y1 = sy;
        op.x2 = w;
        op.y2 = h;
        op.colour = (alpha << 24) | (r << 16) | (g << 8) | b;
        op.colour2 = 0xFFF0F0F0;
        op.a = m_angle;
        op.b = m_hover ? plat::backend::kFigureHover : 0;
        op.text = m_label;
        plat::backend::Current().Draw(op);
    }

    std::int64_t GetLook() {
        const auto it = Find(kBodyIndex);
        return it != m_vars.end() && it->first == kBodyIndex ? it->second : 0;
    }

    Vars m_vars;
    Box m_hit;
    Box m_mouse;
    bool m_hitSet = false;
    bool m_mouseSet = false;
    // What the body is drawn with.
    bool m_placed = false;
    float m_pos[3] = {0, 0, 0};
    int m_angle = 0;
    float m_scale = 1.0f;
    float m_colour[4] = {1, 1, 1, 1};
    int m_action = kStandAction;
    std::string m_label;
    Box m_drawn; // where it was last drawn (screen), empty before
    bool m_hover = false;
    // Last: what every frame reads of a view lies together before it.
    std::map<int, std::string> m_texts;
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
