// The battle map's frame: its objects' processing and the show loop.
#include "3DTessary.h"
#include "TessaryView.h"
#include "foundation/CrashGuard.h"
#include "gfx/CMyBitmap.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/RoleData.h"

namespace {

// The crash line names the map's source module.
constexpr const char* kModule = "Tessary/3DTessary.cpp";

bool IsFinishedWhenProcessed(int nType) {
    return nType == 10 || nType == 17 || nType == 19;
}

// What the crash line tells of a failing object. Asking may fail again; then
// the short line is written.
struct ObjReport {
    unsigned uType = 0;
    int nTop = 0;
    POINT world{0, 0};
    POINT cell{0, 0};
};

bool DescribeObj(IMapObj* pObj, ObjReport& r) {
    if (!pObj)
        return false;
    try {
        r.uType = static_cast<unsigned>(pObj->GetObjType());
        r.nTop = pObj->IsSpecialMount();
        pObj->GetWorldPos(&r.world);
        pObj->GetCellPos(&r.cell);
        return true;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return false;
    }
}

} // namespace

void C3DTessary::ProcessObjects() {
    // Back to front; an object may add or remove objects while it processes.
    for (std::size_t i = m_setObj.size(); i-- > 0;) {
        if (i >= m_setObj.size())
            continue;
        IMapObj* pObj = m_setObj[i];
        if (!pObj)
            continue;
        const int nType = pObj->GetObjType();
        if (nType == 1)
            continue;
        const int nResult = pObj->Process();
        if (IsFinishedWhenProcessed(nType) && nResult != 0)
            RemoveObject(pObj);
    }
}

void C3DTessary::ShowBgObjects() {
    int nBase = 0;
    if (const CRoleRecord* pMap =
            RoleDataQuery()->GetRecord(ROLETABLE_MAP_RECORD, static_cast<std::uint32_t>(m_idMap)))
        nBase = pMap->I32(BattleFieldLayout::BATTLE_BG_HEIGHT);
    for (ISimple3DObj* pObj : m_setBgObj) {
        if (!pObj)
            continue;
        pObj->SetFrame(static_cast<int>(m_dwFrame));
        pObj->SetPos(0, nBase, 0, 0, 1.0f);
        pObj->SetDepth(0.0f);
        pObj->SetMode(0);
        pObj->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, 0.1f, 0.1f, 0.1f);
        pObj->Draw(0, 0, 5, 6);
    }
}

void C3DTessary::Show() {
    // The battle's scene (cells, fighters, effects) is seen through the
    // battle camera.
    CMyBitmap::SetCameraProjection(&tessary::ViewWorldToScreen);
    ShowBgObjects();
    m_cells.Show(this);

    // One object failing to draw costs only its own picture this frame.
    for (std::size_t i = 0; i < m_setShow.size(); ++i) {
        IMapObj* pObj = m_setShow[i];
        if (!pObj)
            continue;
        const _EXCEPTION_POINTERS* pFault = nullptr;
        _EXCEPTION_POINTERS fault;
        try {
            pObj->SetColor(m_dwColor);
            pObj->Show();
            continue;
        } catch (const _EXCEPTION_POINTERS& ep) {
            fault = ep;
            pFault = &fault;
        } catch (abi::__forced_unwind&) {
            throw;
        } catch (...) {
        }
        const int nLine = __LINE__;
        ObjReport r;
        if (DescribeObj(pObj, r))
            LogCatch(pFault,
                     "CATCH(...): *** %s,%d,type=%u,map=%d,IsTop=%d,world=%d,%d,cell=%d,%d "
                     "C3DTessary::Show crash!",
                     kModule, nLine, r.uType, m_idMap, r.nTop, r.world.x, r.world.y, r.cell.x,
                     r.cell.y);
        else
            LogCatch(pFault, "CATCH(...): *** %s,%d C3DTessary::Show crash!", kModule, nLine);
    }
}
