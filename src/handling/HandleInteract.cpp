// Interactions between roles (type 1022): attacks, proposals, charges and
// reflected hits play on the roles in view, with damage numbers.
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAction.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/RoleInfo.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include <algorithm>

namespace {

// Plays one interaction record on the roles it names. HandleInteract looks up sender and target
// once, asks the server for a sender that is not in the player set, and passes both roles on by
// record type; either pointer may be null. The data word is a plain damage number for attacks and
// reflected hits, while a charge packs a direction and a flag into its top byte. The hero is
// treated apart: its moves go through the sync position, and life is lowered only on non-player
// roles.
constexpr DWORD COLOR_HERO_DAMAGE = 0xFFFF00;
constexpr DWORD COLOR_OTHER_DAMAGE = 0xFFFFFF;
constexpr int DAMAGE_DELAY = 300;
constexpr int DAMAGE_SPREAD = 30;
constexpr int ACTION_HURT = 320;
constexpr int ACTION_CHARGE = 470;
constexpr DWORD STATUS_HIT = 32;
constexpr int DIRECTIONS = 8;
// Every synchronisation request carries all ones in its extra value.
constexpr std::uint32_t SYNCHRO_PARAM2 = 0xFFFFFFFF;

// Cell steps of the eight directions.
constexpr int kStepX[DIRECTIONS] = {0, -1, -1, -1, 0, 1, 1, 1};
// Read together with kStepX: index 3 is (-1, -1) and index 7 is (1, 1). An index must be checked
// against DIRECTIONS before it is used here.
constexpr int kStepY[DIRECTIONS] = {1, 1, 0, -1, -1, -1, 0, 1};

bool IsNonPlayer(OBJID id) {
    return !IsPlayerId(id) && id != ID_COMPANION;
}

// A non-player role loses the damage from its life, never below 0.
void LoseLife(CPlayer& role, std::uint32_t dwDamage) {
    if (!IsNonPlayer(role.GetID()))
        return;
    // The subtraction is done in 64 bits because the damage is unsigned: life 100 less damage 250
    // gives -150 and is stored as 0, where 32-bit unsigned arithmetic would wrap to a huge value.
    const std::int64_t i64Life = static_cast<std::int64_t>(role.GetAttrib(1)) - dwDamage;
    role.SetProtectedValue(1, static_cast<int>(std::max<std::int64_t>(i64Life, 0)));
}

void ShowDamage(CPlayer& role, std::uint32_t dwDamage, int nKind) {
    role.ShowDamageNumber(static_cast<int>(dwDamage), nKind,
                          &role == &g_objHero ? COLOR_HERO_DAMAGE : COLOR_OTHER_DAMAGE,
                          DAMAGE_DELAY, DAMAGE_SPREAD);
}

void AskForRole(OBJID id) {
    CMsgAction ask;
    if (ask.Create(g_objHero.GetID(), g_objHero.GetSyncX(), g_objHero.GetSyncY(),
                   g_objHero.GetDir(), actionQueryPlayer, id))
        ask.Send();
}

// The damage only picks the target's reaction; no number is shown and no life is lost here. The
// hero is left out on both sides: neither an action as sender nor a reaction as target is started
// for it.
void Attack(const SMsgInteract& rec, std::uint32_t dwDamage, CPlayer* pSender, CPlayer* pTarget) {
    if (pSender && pSender != &g_objHero) {
        CCommand cmd;
        cmd.iType = _COMMAND_SPECIAL;
        cmd.nDir = pSender->GetDirToRole(pTarget);
        pSender->SetCommand(&cmd);
    }
    if (!pTarget || pTarget == &g_objHero)
        return;
    CCommand cmd;
    cmd.posCell = POINT{rec.usPosX, rec.usPosY};
    cmd.nDir = pTarget->GetDir();
    // Only a hit with damage sets the hit status; with damage 0 the target gets the other command
    // and its status is left alone.
    if (dwDamage != 0) {
        cmd.iType = _COMMAND_CAST;
        cmd.nParam = 8;
        cmd.nAction = -1;
        pTarget->SetCommand(&cmd);
        pTarget->SetStatus(STATUS_HIT, 0);
    } else {
        cmd.iType = _COMMAND_SLIDE;
        cmd.nAction = -1;
        cmd.nParam2 = 1;
        pTarget->SetCommand(&cmd);
    }
}

void Reflect(const SMsgInteract& rec, std::uint32_t dwDamage, CPlayer* pTarget, int nKind) {
    if (!pTarget)
        return;
    // The effect is added before the damage check, so a reflection with damage 0 still shows.
    pTarget->AddEffect(rec.usType == INTERACT_WEAPON_REFLECT ? "WeaponReflect" : "MagicReflect");
    if (dwDamage == 0)
        return;
    ShowDamage(*pTarget, dwDamage, nKind);
    LoseLife(*pTarget, dwDamage);
}

void HeroKnockedBack(const SMsgInteract& rec, int nDir) {
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    // The knock-back is played only when the hero stands on the record's cell. From (50, 60) with
    // direction 3 the sync position becomes (49, 59).
    if (cell.x == rec.usPosX && cell.y == rec.usPosY) {
        if (!g_objHero.IsActionBusy())
            g_objHero.Stop();
        g_objHero.PlayAction(ACTION_HURT, nDir, 1, 0);
        g_objHero.SetSyncPos(cell.x + kStepX[nDir], cell.y + kStepY[nDir]);
        return;
    }
    // The hero is not where the server thinks: ask for the position again.
    CMsgAction msg;
    if (msg.Create(g_objHero.GetID(), 0, 0, g_objHero.GetDir(), actionSynchro, cell.x, cell.y, 0,
                   SYNCHRO_PARAM2, 0))
        msg.Send();
    else
        LogMsg(BRISEL_LOG_STAR "IF_SUC(%s)" BRISEL_LOG_STAR " failed in %s, %d",
               "msg.Create(g_objHero.GetID(), 0, 0, g_objHero.GetDir(), actionSynchro, "
               "posHero.x, posHero.y)",
               "MsgInteract", __LINE__);
}

void Charge(const SMsgInteract& rec, std::uint32_t dwWord, CPlayer* pSender, CPlayer* pTarget,
            int nKind) {
    // The word 0x030000C8 has 0 in its top four bits, so it is forward, with direction 3 and
    // damage 200. Directions 8 to 15 have no step, so bDir must hold before the step tables are
    // read.
    const bool bForward = (dwWord >> 28) == 0;
    const int nDirIndex = static_cast<int>((dwWord >> 24) & 0x0F);
    const bool bDir = nDirIndex < DIRECTIONS;
    const std::uint32_t dwDamage = dwWord & 0x00FFFFFF;
    const DWORD dwNow = timeGetTime();
    if (pSender && pTarget) {
        if (pTarget == &g_objHero)
            g_objHero.SetLastAttacker(pSender->GetID(), dwNow);
        if (pSender == &g_objHero)
            g_objHero.SetLastTarget(pTarget->GetID(), dwNow);
    }
    if (pSender == &g_objHero) {
        g_objHero.SetSyncPos(rec.usPosX, rec.usPosY);
    } else if (pSender) {
        if (bDir) {
            pSender->PlayAction(ACTION_CHARGE, nDirIndex, bForward ? 1 : 0, 0);
            // One step back from the record's cell: (50, 60) with direction 3 gives (51, 61). The
            // sender is set there only when it stands elsewhere.
            const int x = rec.usPosX - kStepX[nDirIndex];
            const int y = rec.usPosY - kStepY[nDirIndex];
            POINT cell{0, 0};
            pSender->GetCellPos(&cell);
            if (cell.x != x || cell.y != y)
                pSender->SetPos(x, y);
        } else {
            pSender->SetPos(rec.usPosX, rec.usPosY);
        }
    }
    // The sender has been dealt with by now, so a charge with damage 0 still moves it but leaves
    // the target alone.
    if (!pTarget || dwDamage == 0)
        return;
    if (pTarget == &g_objHero) {
        if (bDir) {
            HeroKnockedBack(rec, nDirIndex);
        } else {
            if (!g_objHero.IsActionBusy())
                g_objHero.Stop();
            g_objHero.PlayAction(ACTION_HURT, g_objHero.GetDirToRole(pSender), 0, 0);
        }
        ShowDamage(g_objHero, dwDamage, nKind);
        return;
    }
    if (bDir)
        pTarget->PlayAction(ACTION_HURT, nDirIndex, 1, 0);
    else
        pTarget->PlayAction(ACTION_HURT, pTarget->GetDirToRole(pSender), 0, 0);
    ShowDamage(*pTarget, dwDamage, nKind);
    LoseLife(*pTarget, dwDamage);
}

} // namespace

void HandleInteract(const CMsgInteract& msg) {
    const SMsgInteract rec = msg.Fields();
    const std::uint32_t dwData = msg.GetData();
    CPlayer* pSender = g_objPlayerSet.GetPlayer(rec.idSender, 1);
    // Handling goes on with a null sender after the request; a missing target is not asked for.
    if (!pSender)
        AskForRole(rec.idSender);
    CPlayer* pTarget = g_objPlayerSet.GetPlayer(rec.idTarget, 1);
    // The hit kind: a player's weapon mark may be linked to an NPC's record.
    const int nKind = g_objPlayerSet.GetNpcRelation(pSender, pTarget);
    switch (rec.usType) {
    case INTERACT_ATTACK:
        Attack(rec, dwData, pSender, pTarget);
        break;
    case INTERACT_COURT:
        if (pSender)
            PostCmdToMainWnd(UICMD_MARRY_ASK, static_cast<int>(rec.idSender));
        break;
    case INTERACT_WEAPON_REFLECT:
    case INTERACT_MAGIC_REFLECT:
        Reflect(rec, dwData, pTarget, nKind);
        break;
    case INTERACT_CHARGE:
        Charge(rec, dwData, pSender, pTarget, nKind);
        break;
    default:
        break;
    }
}
