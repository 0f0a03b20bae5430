// The world's answers that reach the hero's own data and the sound services:
// origin names from the hero's name cache, leaving a special region, and
// sounds at a world point.
#include "feature/Safeguard.h"
#include "role/Hero.h"
#include "sound/Sound.h"
#include "world/GamePlayerSet.h"

const char* CPlayerSetWorld::GetOriginName(std::uint16_t usOrigin) {
    // The cache asks the server itself while it has no entry.
    if (!g_objHero.GetRoleName(usOrigin, m_szOriginName, sizeof m_szOriginName))
        return nullptr;
    return m_szOriginName;
}

void CPlayerSetWorld::OnSpecialRegionLeft() {
    if (CSafeguard* pGuard = g_objHero.GetSafeguard())
        pGuard->EnterRegion(0);
    g_objHero.DelEffect("SpecialRegion");
}

void CPlayerSetWorld::PlaySound(const char* pszFile, int x, int y, int nRange, int nLoop,
                                int nFlag) {
    if (pszFile == nullptr || *pszFile == '\0')
        return;
    PlaySound3D(pszFile, x, y, nRange, nLoop, nFlag);
}
