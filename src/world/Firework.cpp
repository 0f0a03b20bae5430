#include "world/Firework.h"

void CFireworkManager::AddFirework(int x, int y, const char* pszText, int nDelay) {
    (void)x, (void)y, (void)nDelay;
    if (!pszText || !*pszText)
        return;
}
