#include "world/RolePreviewEffect.h"

#include <utility>

namespace {

// The kind of role view the preview draws.
constexpr int PREVIEW_VIEW_KIND = 1;

template <class T> void ReleaseGuarded(T*& p) {
    T* pObj = std::exchange(p, nullptr);
    if (!pObj)
        return;
    try {
        pObj->Release();
    } catch (...) {
        // An object that fails while going is gone all the same.
    }
}

} // namespace

CRolePreviewEffect::CRolePreviewEffect() : m_dwCreateTime(timeGetTime()) {
    m_pEffect[0] = IMy3DEffect::EffectCreate();
    m_pEffect[1] = IMy3DEffect::EffectCreate();
    m_pView = SemmerCreate(PREVIEW_VIEW_KIND);
}

CRolePreviewEffect::~CRolePreviewEffect() {
    ReleaseGuarded(m_pObj[0]);
    ReleaseGuarded(m_pObj[1]);
    ReleaseGuarded(m_pView);
    ReleaseGuarded(m_pEffect[0]);
    ReleaseGuarded(m_pEffect[1]);
}
