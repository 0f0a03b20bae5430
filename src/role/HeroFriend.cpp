// The hero's courtship and marriage requests: both ask the server for an
// interaction between the hero and a player in view, at the hero's cell.
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/RoleSex.h"
#include "foundation/BaseFunc.h"
#include "network/msg/MsgInteract.h"

namespace {

constexpr std::uint32_t TEXT_COURT_NOT_MALE = 250066;
constexpr std::uint32_t TEXT_COURT_NOT_FEMALE = 250067;
constexpr std::uint32_t TEXT_COURT_TOO_YOUNG = 250068;
constexpr int COURT_LEVEL = 20;

// Where the soft assertions of these requests say they stand; the log
// readers know them by these places.
constexpr const char* ASSERT_SOURCE = "3DRole/HeroFriend";
constexpr int ASSERT_LINE_COURT = 52;
constexpr int ASSERT_LINE_MARRY = 67;

// Asks the server for an interaction of the hero with the target at the
// hero's cell. A record without both ids would ask about nobody: it stays,
// and the soft assertion tells where.
void SendInteract(CHero& hero, const CPlayer& target, int nKind, const char* pszKind, int nLine) {
    POINT cell{};
    hero.GetCellPos(&cell);
    CMsgInteract msg;
    if (!msg.Create(nKind, hero.GetID(), target.GetID(), cell.x, cell.y)) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(msg.Create(%s, this->GetID(), "
                               "pTarget->GetID(), posHero.x, posHero.y)) in %d line of "
                               "%s" BRISEL_LOG_STAR,
               pszKind, nLine, ASSERT_SOURCE);
        return;
    }
    msg.Send();
}

} // namespace

void CHero::Court(CPlayer* pTarget) {
    if (pTarget == nullptr)
        return;
    if (GetSex() != SEX_MALE) {
        AddSystemLine(TEXT_COURT_NOT_MALE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (pTarget->GetSex() != SEX_FEMALE) {
        AddSystemLine(TEXT_COURT_NOT_FEMALE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    if (GetLevel() < COURT_LEVEL) {
        AddSystemLine(TEXT_COURT_TOO_YOUNG, CHAT_CHANNEL_SYSTEM);
        return;
    }
    SendInteract(*this, *pTarget, INTERACT_COURT, "INTERACT_COURT", ASSERT_LINE_COURT);
}

void CHero::Marry(CPlayer* pTarget) {
    if (pTarget == nullptr)
        return;
    SendInteract(*this, *pTarget, INTERACT_MARRY, "INTERACT_MARRY", ASSERT_LINE_MARRY);
}
