#include "3DTessary.h"

#include "TessaryView.h"
#include "foundation/BaseFunc.h"
#include "model3d/ISimple3DObj.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <unordered_set>

C3DTessary* C3DTessary::s_pInstance = nullptr;

namespace {

// Objects of these types belong to the game; the map never releases them.
bool IsOwnedByCaller(int nType) {
    return nType == 0 || nType == 6 || nType == 7;
}

// The camera every battle starts from until the game sets its own.
constexpr CameraRecord kDefaultCamera = {0.0f,     -10.0f, 0.0f,   0.0f, -10.0f,
                                         -1600.0f, -0.33f, -5.18f, 0.0f};

// Soft checks of the map name its source module.
constexpr const char* kModule = "Tessary/3DTessary.cpp";

bool CheckEntry(const IMapObj* pObj, int nLine) {
    if (pObj)
        return true;
    LogMsg(BRISEL_LOG_STAR "IF_NOT(%s)" BRISEL_LOG_STAR " in %s, %d", "pObj", kModule, nLine);
    return false;
}

// Far beyond any battle field, small enough that a cell count stays an int.
constexpr int kMaxMapSide = 1023;

} // namespace

ITessary* C3DTessary::CreateInstance() {
    // Nothing may leave the library's entry: a map that cannot be made is null
    // and the next call tries again.
    if (!s_pInstance) {
        try {
            s_pInstance = new C3DTessary;
        } catch (...) {
            s_pInstance = nullptr;
        }
    }
    return s_pInstance;
}

C3DTessary::C3DTessary() {
    ResetMap();
    ApplyCamera();
}

C3DTessary::~C3DTessary() {
    ClearObjects();
    DeleteCells();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void C3DTessary::Release() {
    delete this;
}

int C3DTessary::Init(int) {
    return 1;
}

void C3DTessary::ResetMap() {
    m_cameraCur = kDefaultCamera;
    m_cameraFrom = kDefaultCamera;
    m_cameraTo = kDefaultCamera;
    m_nWidth = m_nHeight = m_nHalfWidth = m_nHalfHeight = 0;
    ClearObjects();
    m_nShakeMode = m_nShakeAmplitude = m_nShakeOffset = 0;
    m_dwShakeStart = 0;
    m_defaultCell = CellRecord{};
    m_fMapValue2 = 0.0f;
    m_nMapWidthRead = m_nMapHeightRead = 0;
    m_nMapValueE = m_nMapValueF = 0;
    DeleteCells();
}

void C3DTessary::ApplyCamera() {
    // Row-vector rotations applied about x, then y, then z; as column-vector
    // matrices the product reads the other way round. The look-at point stays.
    const CameraRecord& c = m_cameraCur;
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), c.fAngleZ, glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::rotate(m, c.fAngleY, glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, c.fAngleX, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec4 eye = m * glm::vec4(c.fEyeX, c.fEyeY, c.fEyeZ, 1.0f);
    tessary::GameCameraSet(eye.x, eye.y, eye.z, tessary::VIEW_EYE);
    tessary::GameCameraSet(c.fLookX, c.fLookY, c.fLookZ, tessary::VIEW_LOOKAT);
    tessary::GameCameraBuild();
}

void C3DTessary::RemoveObject(IMapObj* pObj) {
    const auto it = std::find(m_setObj.rbegin(), m_setObj.rend(), pObj);
    if (it == m_setObj.rend())
        return;
    m_setObj.erase(std::next(it).base());
    if (pObj->GetObjType() == 6 || pObj->GetObjType() == 7)
        return;
    ReleaseLastEntry(pObj);
}

void C3DTessary::ReleaseLastEntry(IMapObj* pObj) {
    // An object added twice has two entries but one life: while another entry
    // still lists it, it stays alive, so that entry never reaches a released
    // object and the object is not released twice.
    if (std::find(m_setObj.begin(), m_setObj.end(), pObj) != m_setObj.end())
        return;
    ForgetShown(pObj);
    try {
        pObj->Release();
    } catch (...) {
    }
}

void C3DTessary::DropEntries(IMapObj* pObj) {
    ForgetShown(pObj);
    std::erase(m_setObj, pObj);
}

SIZE* C3DTessary::GetMapSize(SIZE* pOut) {
    if (pOut) {
        pOut->cx = m_nWidth;
        pOut->cy = m_nHeight;
    }
    return pOut;
}

WORD C3DTessary::GetCellAttr(const POINT* posCell) {
    return m_cells.GetCellAttr(posCell);
}

void C3DTessary::SetCellAttr(const POINT* posCell, WORD wAttr) {
    m_cells.SetCellAttr(posCell, wAttr);
}

void C3DTessary::AddMapObj(IMapObj* pObj) {
    if (pObj)
        m_setObj.push_back(pObj);
}

void C3DTessary::DelMapObj(IMapObj* pObj) {
    // An object leaving the map is not drawn by it any more, also when it was
    // only registered for this frame's drawing (its owner deletes it next).
    ForgetShown(pObj);
    for (auto it = m_setObj.begin(); it != m_setObj.end(); ++it) {
        IMapObj* pEntry = *it;
        if (!CheckEntry(pEntry, __LINE__))
            continue;
        if (pEntry == pObj) {
            m_setObj.erase(it);
            return;
        }
    }
}

void C3DTessary::ForgetShown(IMapObj* pObj) {
    if (pObj)
        std::erase(m_setShow, pObj);
}

int C3DTessary::AddShowObj(IMapObj* pObj) {
    m_setShow.push_back(pObj);
    return static_cast<int>(m_setShow.size());
}

float C3DTessary::GetCellHeight(int cx, int cy) {
    return m_cells.GetCellHeight(cx, cy);
}

void C3DTessary::MarkArea(const POINT* posCell, const SIZE* pSize, const DWORD* pColor) {
    m_cells.MarkArea(posCell, pSize, pColor);
}

void C3DTessary::StartShake(int nMode, int nAmplitude) {
    m_nShakeMode = nMode;
    m_nShakeAmplitude = nAmplitude;
    m_dwShakeStart = timeGetTime();
    m_nShakeOffset = 0;
    // A shake splits the field along row 0, which then stays hidden.
    for (int cx = -m_nHalfWidth; cx <= m_nHalfWidth; ++cx)
        if (C3DBattleCell* pCell = m_cells.FindCell(cx, 0))
            pCell->SetVisible(nMode == 0 ? 1 : 0);
    if (nMode == 0)
        for (int i = 0; i < m_cells.GetCount(); ++i)
            m_cells.GetAt(i)->SetVisible(1);
}

void C3DTessary::GetShakeOffset(int, int y, int* pDx, int* pDy) {
    if (!pDx || !pDy)
        return;
    if (m_nShakeMode == 0) {
        *pDx = 0;
        *pDy = 0;
    } else if (m_nShakeMode == 1 || m_nShakeMode == 2) {
        *pDx = 0;
        if (y <= 0)
            *pDy -= m_nShakeOffset;
        else
            *pDy = m_nShakeOffset;
    }
}

void C3DTessary::SetCellHeight(int cx, int cy, float fHeight, WORD wAttr, BOOL bAnimate) {
    m_cells.SetCellHeight(cx, cy, fHeight, wAttr, bAnimate);
}

int C3DTessary::ResetCellColors() {
    return m_cells.ResetCellColors();
}

void C3DTessary::SetFollowPoint(const int* p) {
    if (p)
        std::copy(p, p + 3, m_followPoint);
}

void C3DTessary::ClearEffects() {
    ClearObjects();
    DeleteCells();
}

BOOL C3DTessary::SetMapSize(int nWidth, int nHeight) {
    // A grid comes from a file: a negative or absurd size is refused like an even one.
    if (nWidth % 2 == 0 || nHeight % 2 == 0 || nWidth < 0 || nHeight < 0 || nWidth > kMaxMapSide ||
        nHeight > kMaxMapSide)
        return 0;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nHalfWidth = nWidth >> 1;
    m_nHalfHeight = nHeight >> 1;
    return 1;
}

BOOL C3DTessary::IsInGrid(int cx, int cy) const {
    return cx >= -m_nHalfWidth && cx <= m_nHalfWidth && cy >= -m_nHalfHeight && cy <= m_nHalfHeight;
}

void C3DTessary::ClearObjects() {
    // The list is taken out first: a released object may take itself off the
    // map (DelMapObj) while the list is walked.
    std::deque<IMapObj*> setObj;
    setObj.swap(m_setObj);
    // An object added twice has two entries but one life: it is released once.
    std::unordered_set<IMapObj*> setReleased;
    for (IMapObj* pObj : setObj) {
        if (!CheckEntry(pObj, __LINE__))
            continue;
        if (setReleased.count(pObj) != 0 || IsOwnedByCaller(pObj->GetObjType()))
            continue;
        setReleased.insert(pObj);
        ForgetShown(pObj);
        try {
            pObj->Release();
        } catch (...) {
        }
    }
}

BOOL C3DTessary::CreateCells() {
    if (m_nWidth <= 0 || m_nHeight <= 0) {
        m_cells.Delete();
        return 0;
    }
    return m_cells.Create(m_nWidth, m_nHeight);
}

void C3DTessary::DeleteCells() {
    m_cells.Delete();
    for (ISimple3DObj* pObj : m_setBgObj)
        if (pObj)
            pObj->Release();
    m_setBgObj.clear();
    m_setBgId.clear();
}

BOOL C3DTessary::GetPeakCell(const POINT* pFrom, const POINT*, POINT* pPeak, int) {
    if (!pFrom || !pPeak)
        return 0;
    *pPeak = *pFrom;
    return 1;
}

void C3DTessary::SetMousePos(int x, int y) {
    m_posMouse = POINT{x, y};
}

void C3DTessary::GetMousePos(int* pX, int* pY) {
    ScreenToWorld(m_posMouse.x, m_posMouse.y, pX, pY);
}
