/*
 * Places, animates and draws the icons of things lying on the map. Process steps the flash effect
 * and refreshes the icon on the map while its cell is near the view; Show turns the cell into a
 * screen point and draws the picture, the effect and the focused name from it. Both look the map
 * up on each call, so an icon keeps no map pointer and draws nothing without a map.
 */
#include "world/2DMapItem.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "role/RoleBattleView.h"
#include "roledata/RoleData.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>

// The pointer is dead after this call, so the object must come from new and must not be touched
// again.
int CMapItem::Release() {
    delete this;
    return 0;
}

void CMapItem::GetWorldPos(POINT* pPos) {
    if (!pPos)
        return;
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->CellToWorld(m_nCellX, m_nCellY, &pPos->x, &pPos->y);
}

void CMapItem::GetCellPos(POINT* pPos) {
    if (pPos)
        *pPos = POINT{m_nCellX, m_nCellY};
}

CMapIcon::CMapIcon(int nType) : m_dwCreateTime(timeGetTime()) {
    m_nItemType = nType;
    m_pEffect = IMy3DEffect::EffectCreate();
    if (m_pEffect)
        m_pEffect->Add("ItemFlash", 0);
}

CMapIcon::~CMapIcon() {
    IMy3DEffect* pEffect = m_pEffect;
    m_pEffect = nullptr;
    try {
        if (pEffect)
            pEffect->Release();
    } catch (...) {
        // An effect that fails to go is gone all the same.
    }
}

void CMapIcon::Show() {
    if (RoleBattleView().IsActive())
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return;
    GetWorldPos(&m_posWorld);

    IGameDataSet* pData = GameDataSetQuery();
    char szSection[32] = "";
    GetAniSection(szSection, sizeof szSection);
    CAni* pAni = pData ? pData->GetDataAni(GetAniFile(), szSection) : nullptr;
    if (!pAni)
        return;

    int sx = 0;
    int sy = 0;
    pMap->CellToScreen(m_nCellX, m_nCellY, &sx, &sy);
    // The animation loops: the counter runs on, the frame shown wraps round.
    const int nAmount = pAni->GetFrameAmount();
    // An animation without frames gives index 0, which avoids a division by zero; with 4 frames a
    // counter of 9 shows frame 1.
    const int nIndex = nAmount > 0 ? m_nFrame % nAmount : 0;
    CMySize size{0, 0};
    pAni->GetSize(nIndex, size);
    // The picture is centred on the cell's screen point at its unscaled size; the view adjustment
    // and the scaling follow below.
    int x = sx - size.cx / 2;
    int y = sy - size.cy / 2;
    CMyPicture* pFrame = pAni->GetFrame(nIndex);
    // Going back to 0 at INT_MAX keeps the counter from overflowing.
    m_nFrame = m_nFrame == INT_MAX ? 0 : m_nFrame + 1;
    if (pFrame) {
        pFrame->SetColor(static_cast<unsigned char>(m_dwColor >> 24),
                         static_cast<unsigned char>(m_dwColor >> 16),
                         static_cast<unsigned char>(m_dwColor >> 8),
                         static_cast<unsigned char>(m_dwColor));
        pMap->AdjustScreenPos(&x, &y);
        const int nNormal = pMap->GetNormalViewScale();
        const long long nScale = pMap->GetViewScale();
        // With a normal scale of 100 and a view scale of 150, a width of 64 is drawn as 96. The
        // product is formed in 64 bits, and a normal scale of 0 leaves the size as it is.
        const int w = nNormal ? static_cast<int>(size.cx * nScale / nNormal) : size.cx;
        const int h = nNormal ? static_cast<int>(size.cy * nScale / nNormal) : size.cy;
        pFrame->ShowEx(x, y, nullptr, w, h);
    }

    if (m_pEffect) {
        int ex = 0;
        int ey = 0;
        pMap->WorldToEffectPos(m_posWorld.x, m_posWorld.y, &ex, &ey);
        m_pEffect->Show(ex, ey, -1);
    }

    // The unadjusted point is passed on because ShowName makes its own adjustment.
    if (m_bFocus)
        ShowName(sx, sy);
}

void CMapIcon::ShowName(int sx, int sy) {
    IGamemap* pMap = QueryDefaultGamemap();
    std::string strName;
    const CRoleRecord* pRecord = nullptr;
    if (IRoleDataEx* pEx = RoleDataExQuery())
        pRecord = pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, static_cast<std::uint32_t>(m_nItemType));
    if (pRecord) {
        strName = pRecord->Text(ITEMTYPE_NAME_OFFSET, ITEMTYPE_NAME_SIZE);
    } else {
        IGameDataSet* pData = GameDataSetQuery();
        const char* psz = pData ? pData->GetStr(TEXTID_MAPITEM_UNKNOWN) : nullptr;
        strName = psz ? psz : "";
    }
    // Each byte of the name counts as half the font size, and half of that total moves the text
    // left: size 12 and 5 bytes give 6 * 5 / 2 = 15 pixels.
    const long long nHalf = CMyBitmap::GetFontSize() / 2;
    int x = sx - static_cast<int>(nHalf * static_cast<long long>(strName.size()) / 2);
    int y = sy - 32;
    if (pMap)
        pMap->AdjustScreenPos(&x, &y);
    CMyBitmap::ShowString(x, y, 0xffff00, strName.c_str());
}

int CMapIcon::Process() {
    // The unsigned difference stays right when timeGetTime wraps round to 0.
    if (timeGetTime() - m_dwCreateTime < MAPITEM_START_DELAY)
        return 0;
    if (m_pEffect)
        m_pEffect->Process();
    IGamemap* pMap = QueryDefaultGamemap();
    const POINT cell{m_nCellX, m_nCellY};
    if (pMap && pMap->IsInView(&cell, MAPITEM_VIEW_RANGE))
        pMap->RefreshMapObj(this);
    return 0;
}

const char* C2DMapItem::GetAniFile() const {
    return "ani/MapItemIcon.Ani";
}

void C2DMapItem::GetAniSection(char* pszSection, std::size_t size) const {
    SafeFormatN(pszSection, size, "%u", static_cast<unsigned>(m_nItemType));
}

C2DMapItem* Create2DMapItem(const POINT* pCell, int nType) {
    if (nType == 0 || !pCell)
        return nullptr;
    C2DMapItem* pItem = new (std::nothrow) C2DMapItem(nType);
    ASSERT(pItem);
    if (!pItem)
        return nullptr;
    pItem->SetCellPos(pCell->x, pCell->y);
    return pItem;
}
