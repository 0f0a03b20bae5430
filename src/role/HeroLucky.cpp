// The hero's lucky time on the screen: a clock text in the top left corner
// with the "Lucky" effect beside it, while any lucky time is left.
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"

#include <cstdio>

namespace {

constexpr const char* LUCKY_EFFECT = "Lucky";
constexpr POINT LUCKY_EFFECT_SCREEN{100, 75};
constexpr POINT LUCKY_TEXT_POS{50, 100};
constexpr DWORD LUCKY_COLOUR_GROWING = 0x00ff00;
constexpr DWORD LUCKY_COLOUR_SHRINKING = 0xffff00;

} // namespace

void CHero::ShowLuckyTime() {
    if (m_dwLuckyTime == 0)
        return;
    if (IMy3DEffect* pEffect = m_pLuckyEffect.get()) {
        if (!pEffect->Has(LUCKY_EFFECT))
            pEffect->Add(LUCKY_EFFECT, 1);
        pEffect->SetTranslate(0, -200.0f, 0, -1, 0);
        pEffect->Process();
        POINT pos{};
        if (IGamemap* pMap = GetGameMap()) {
            pMap->ScreenToWorld(LUCKY_EFFECT_SCREEN.x, LUCKY_EFFECT_SCREEN.y, &pos.x, &pos.y);
            pEffect->Show(pos.x, pos.y, -1);
        }
    }
    char szTime[32];
    std::snprintf(szTime, sizeof szTime, "%02u:%02u:%02u",
                  static_cast<unsigned>(m_dwLuckyTime / 3600000 % 24),
                  static_cast<unsigned>(m_dwLuckyTime / 60000 % 60),
                  static_cast<unsigned>(m_dwLuckyTime / 1000 % 60));
    const DWORD dwColor =
        TestStatus(ROLESTATUS_LUCKY, 0) ? LUCKY_COLOUR_GROWING : LUCKY_COLOUR_SHRINKING;
    CMyBitmap::ShowString(LUCKY_TEXT_POS.x, LUCKY_TEXT_POS.y, dwColor, szTime, nullptr, 0, 0,
                          RENDER_TEXT_SIMPLE, 0xff000000);
}
