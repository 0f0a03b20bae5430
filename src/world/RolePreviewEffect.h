#pragma once
// The effect holder of the character creation screen's role preview: the
// role view the preview draws and the two 3D effects around it, with two
// further owned 3D objects that the screen may hand it. The screen decides
// what it shows; this object only owns and gives them back.
//
// User-interface thread only.
#include "effect3d/IMy3DEffect.h"
#include "model3d/ISimple3DObj.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"

#include <cstdint>

class CRolePreviewEffect {
public:
    CRolePreviewEffect();
    virtual ~CRolePreviewEffect();
    CRolePreviewEffect(const CRolePreviewEffect&) = delete;
    CRolePreviewEffect& operator=(const CRolePreviewEffect&) = delete;

    int m_nId[2] = {-1, -1};
    DWORD m_dwCreateTime = 0;
    int m_nWord[4] = {0, 0, 0, 0};
    ISimple3DObj* m_pObj[2] = {nullptr, nullptr};   // owned
    IMy3DEffect* m_pEffect[2] = {nullptr, nullptr}; // owned; null when not made
    IRoleView* m_pView = nullptr;                   // owned; null when not made
    int m_nWord2[2] = {0, 0};
};
