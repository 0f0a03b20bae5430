#pragma once
// Tips lie over every window. A window draws its tips while it draws itself
// (CTipWnd::Show inside its Show), so the windows after it in the stacking
// order would cover them; while the main dialog draws its windows a
// CTipLayer keeps what the tips draw and draws it when the windows are
// done. Outside a layer a tip draws at once.
#include "backend/RecordingBackend.h"

#include <vector>

namespace uibase {

class CTipLayer {
public:
    // Keeps the tips shown while it lives and draws them, over everything
    // drawn meanwhile, when it ends. A layer inside another leaves the
    // tips to the outer one.
    CTipLayer();
    ~CTipLayer();
    CTipLayer(const CTipLayer&) = delete;
    CTipLayer& operator=(const CTipLayer&) = delete;

    // Lives while a tip draws: inside a layer its drawing is kept for the
    // layer's end.
    class CTip {
    public:
        CTip();
        ~CTip();
        CTip(const CTip&) = delete;
        CTip& operator=(const CTip&) = delete;

    private:
        plat::backend::IBackend* m_pPrevious = nullptr;
        bool m_bKeeping = false;
    };

private:
    bool m_bOuter = false;
};

} // namespace uibase
