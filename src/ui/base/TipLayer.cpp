#include "ui/base/TipLayer.h"

namespace uibase {

namespace {

// What the tips drew, kept whole: a call's texts and effect state live no
// longer than the call.
class CKeepingBackend final : public plat::backend::NullBackend {
public:
    void Draw(const plat::backend::DrawOp& op) override {
        plat::backend::DrawCall& call = calls.emplace_back();
        static_cast<plat::backend::DrawShape&>(call) = op;
        call.text.assign(op.text);
        call.face.assign(op.face);
        if (op.effect != nullptr)
            call.effect = *op.effect;
    }
    std::vector<plat::backend::DrawCall> calls;
};

CKeepingBackend g_keeping;
bool g_bLayer = false;
bool g_bInTip = false;

} // namespace

CTipLayer::CTipLayer() : m_bOuter(!g_bLayer) {
    g_bLayer = true;
}

CTipLayer::~CTipLayer() {
    if (!m_bOuter)
        return;
    g_bLayer = false;
    // Moved out first: a kept call's drawing cannot add to the list it walks.
    const std::vector<plat::backend::DrawCall> calls = std::move(g_keeping.calls);
    g_keeping.calls.clear();
    plat::backend::IBackend& backend = plat::backend::Current();
    for (const plat::backend::DrawCall& call : calls)
        backend.Draw(plat::backend::ViewOf(call));
}

CTipLayer::CTip::CTip() {
    if (!g_bLayer || g_bInTip)
        return;
    g_bInTip = true;
    m_bKeeping = true;
    m_pPrevious = plat::backend::Install(&g_keeping);
}

CTipLayer::CTip::~CTip() {
    if (!m_bKeeping)
        return;
    plat::backend::Install(m_pPrevious);
    g_bInTip = false;
}

} // namespace uibase
