// Levels (type 1128), titles (1130, 1205), attribute point resets (1127),
// the bless state (2062), the five elements (2066) and timed flags such as
// double experience (1153).
#include "feature/CardManager.h"
#include "feature/HeroBless.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <string>

using namespace handlershared;

namespace {

constexpr int CARD_POINT_RESET_HERO = 50017;
constexpr int CARD_POINT_RESET_PHANTLING = 50018;
// The level from which UICMD_HPMP_STATE_ON applies; it is posted once, when the hero crosses it.
constexpr std::uint32_t STATE_LEVEL_HPMP = 60;
constexpr DWORD STATUS2_BLESS_BIT = 0x2;
constexpr const char* EFFECT_DOUBLE_EXP = "EXPDiploid";
// The double-experience item: the effect its use shows stands in its record.
constexpr std::uint32_t ITEMTYPE_DOUBLE_EXP = 2010015;

std::string DoubleExpItemEffect() {
    namespace IL = ItemTypeLayout;
    const CRoleRecord* pType = RoleDataExQuery()->NeedRecord(
        ROLETABLE_ITEM_TYPE_INFO, ITEMTYPE_DOUBLE_EXP, "type", "double experience");
    // A missing record gives an empty string, which HandleDoubleExp takes as no item effect.
    return pType != nullptr ? pType->Text(IL::USE_EFFECT, IL::USE_EFFECT_SIZE) : std::string();
}

} // namespace

void HandleLevelUp(const CMsgLevelUp& msg) {
    const SMsgLevelUp rec = msg.Fields();
    const int nId = static_cast<int>(rec.id);
    switch (rec.usKind) {
    case LEVELUP_ROLE: {
        // A role that isn't known here is skipped altogether, without level or effect.
        CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.id, 1);
        if (!pRole)
            return;
        if (pRole == &g_objHero) {
            // This must run before SetLevel below, as it compares the old level with the new one.
            // Going from 58 to 61 posts the command, from 60 to 61 does not.
            if (g_objHero.GetLevel() < STATE_LEVEL_HPMP && rec.usLevel >= STATE_LEVEL_HPMP)
                Post(UICMD_HPMP_STATE_ON);
            Post(UICMD_SYNC_HERO_FIGHTER);
            Post(UICMD_HERO_ATTR_CHANGED2);
        }
        pRole->SetLevel(rec.usLevel);
        // The new level brings other catalogue tasks into the state query.
        if (pRole == &g_objHero)
            g_objHero.GetTaskTrack().QueryTaskStates();
        pRole->PlayLevelUp();
        break;
    }
    case LEVELUP_PHANTLING:
        // The effect is posted whether or not the hero holds this Phantling; only the stored level
        // depends on finding it.
        Post(UICMD_PET_LEVELUP_EFFECT, nId);
        if (CPhantling* p = g_objHero.GetPhantling(rec.id))
            p->m_nLevel = rec.usLevel;
        Post(UICMD_PHANTLING_CHANGED);
        Post(UICMD_PHANTLING_POWER);
        break;
    case LEVELUP_PHANTLING_NOTICE:
        // Every Phantling the hero holds is its own.
        if (!g_objHero.GetPhantling(rec.id))
            return;
        // Unlike LEVELUP_PHANTLING this stores no level; it only tells the windows.
        Post(UICMD_PHANTLING_LEVEL_CARD, nId);
        Post(UICMD_PHANTLING_RESUME_EFFECT, nId);
        Post(UICMD_PHANTLING_CHANGED);
        Post(UICMD_PHANTLING_POWER);
        break;
    default:
        break;
    }
}

void HandleTitle(const CMsgTitle& msg) {
    const SMsgTitle rec = msg.Fields();
    switch (rec.usAction) {
    case TITLEACT_OWNED:
        // The owned titles are kept for the hero alone, so a record about another role ends here.
        if (rec.idRole != g_objHero.GetID())
            return;
        g_objHero.SetTitles(rec.dwTitle, rec.dwValue);
        Post(UICMD_HERO_INFO_CHANGED);
        break;
    case TITLEACT_SHOW:
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idRole, 1)) {
            // Only the low 16 bits are the title shown: 0x00020005 sets title 5.
            pRole->SetTitle(rec.dwTitle & 0xFFFF);
            // For other roles the title is all that changes; the hero's windows and fighter have
            // to be told as well.
            if (pRole == &g_objHero) {
                Post(UICMD_HERO_INFO_CHANGED);
                Post(UICMD_HERO_ATTR_CHANGED2);
                // The battle finds the hero's fighter by the role id.
                Post(UICMD_BATTLE_ROLE_UPDATE, static_cast<int>(rec.idRole));
            }
        }
        break;
    default:
        break;
    }
}

void HandleHeroProperties(const CMsgHeroProperties& msg) {
    const SMsgHeroProperties rec = msg.Fields();
    std::uint16_t usValue[TITLE_CATEGORY_AMOUNT] = {};
    // The copy below runs over the whole array of the record, so both lengths must stay equal. A
    // change of either one stops the build here.
    static_assert(TITLE_CATEGORY_AMOUNT == HEROPROPERTIES_VALUES);
    std::copy(std::begin(rec.usValue), std::end(rec.usValue), usValue);
    g_objHero.SetTitleRecord(usValue);
    Post(UICMD_VALUE_PANEL_REFRESH);
}

void HandlePointReset(const CMsgPointReset& msg) {
    const SMsgPointReset rec = msg.Fields();
    CPointReset& reset = g_objHero.GetPointReset();
    const int nId = static_cast<int>(rec.id);
    // Stores count and value in the Phantling and returns whether the hero holds it, so the
    // callers can leave out what makes sense only for an own one.
    const auto PhantlingReset = [&] {
        CPhantling* p = g_objHero.GetPhantling(rec.id);
        if (p) {
            p->m_nResetCount = rec.usResetCount;
            p->m_nResetValue = rec.usResetValue;
        }
        return p != nullptr;
    };
    // Only the done actions carry points. The result is stored before the switch, so it is in
    // place when the cards and commands go out, and an info record leaves the last one untouched.
    if (rec.usAction == POINTRESET_HERO_DONE || rec.usAction == POINTRESET_PHANTLING_DONE) {
        SPointResetResult result;
        result.id = rec.id;
        result.usPoint[0] = rec.usPoint1;
        // Seven points in one row: usPoint1 goes to index 0, usPoint2to6 to 1 through 5, usPoint7
        // to 6.
        for (int i = 0; i < 5; ++i)
            result.usPoint[1 + i] = rec.usPoint2to6[i];
        result.usPoint[6] = rec.usPoint7;
        reset.SetLastResult(result);
    }
    switch (rec.usAction) {
    case POINTRESET_HERO_INFO:
        reset.SetHeroReset(rec.usResetCount, rec.usResetValue);
        Post(UICMD_POINT_RESET_REFRESH_HERO);
        break;
    case POINTRESET_PHANTLING_INFO:
        // For an unknown Phantling there is nothing to refresh, so the command is left out.
        if (PhantlingReset())
            Post(UICMD_POINT_RESET_REFRESH_PHANTLING, nId);
        break;
    case POINTRESET_HERO_DONE:
        reset.SetHeroReset(rec.usResetCount, rec.usResetValue);
        AddCard(CARD_POINT_RESET_HERO);
        Post(UICMD_POINT_RESET_HERO);
        break;
    case POINTRESET_PHANTLING_DONE:
        // The card needs a held Phantling, but the command after it is posted in either case.
        if (PhantlingReset())
            AddCard(CARD_POINT_RESET_PHANTLING);
        Post(UICMD_POINT_RESET_PHANTLING, nId);
        break;
    default:
        break;
    }
}

void HandleHeroState(const CMsgHeroState& msg) {
    const SMsgHeroState rec = msg.Fields();
    switch (rec.ucSubType) {
    case 0:
        // GetStatus(1) reads the status word that SetStatus2 writes. The other bits are carried
        // over: 0x5 becomes 0x7.
        g_objHero.SetStatus2(g_objHero.GetStatus(1) | STATUS2_BLESS_BIT);
        g_objHeroBless.dwEndTime = rec.dwEndTime;
        g_objHeroBless.nMode = BLESS_MODE_STILL;
        Post(UICMD_STATUS_ICONS_REFRESH);
        break;
    // Subtypes 1 and 2 renew end time and mode only; the status bit stays as it is and no icons
    // are refreshed.
    case 1:
        g_objHeroBless.dwEndTime = rec.dwEndTime;
        g_objHeroBless.nMode = BLESS_MODE_NEW;
        break;
    case 2:
        g_objHeroBless.dwEndTime = rec.dwEndTime;
        g_objHeroBless.nMode = BLESS_MODE_ENDING;
        break;
    case 3:
        // Takes off only the bless bit, so 0x7 becomes 0x5. End time and mode keep their last
        // values, so the bit is what tells that the state is over.
        g_objHero.SetStatus2(g_objHero.GetStatus(1) & ~STATUS2_BLESS_BIT);
        break;
    default:
        break;
    }
}

void HandleFiveElements(const CMsgFiveElements& msg) {
    const SMsgFiveElements rec = msg.Fields();
    // Kinds other than 0 leave the stored elements alone.
    if (rec.ucKind != 0)
        return;
    // The length comes from the record's array, so ucElement must hold at least as many values.
    std::copy(std::begin(rec.ucValue), std::end(rec.ucValue), g_objHeroBless.ucElement);
    Post(UICMD_INTERFACE_NOTIFY_1360);
}

void HandleDoubleExp(const CMsgDoubleExp& msg) {
    const SMsgDoubleExp rec = msg.Fields();
    // The double experience shows the effect its item type's use names, and
    // its own.
    const std::string itemEffect = DoubleExpItemEffect();
    if (rec.usAction == DOUBLEEXP_SET) {
        // A kind not yet held also adds its status icon.
        g_objHero.SetDblExpEnd(rec.dwKind, rec.dwSeconds);
        // Only this kind has effects on the role; others change just their end time.
        if (rec.dwKind == DOUBLEEXP_KIND_EXP) {
            // The test keeps a renewed double experience from adding the same effect a second
            // time, while its end time was already set above.
            if (!itemEffect.empty() && !g_objHero.TestEffect(itemEffect.c_str()))
                g_objHero.AddEffect(itemEffect.c_str());
            if (!g_objHero.TestEffect(EFFECT_DOUBLE_EXP))
                g_objHero.AddEffect(EFFECT_DOUBLE_EXP);
        }
    } else if (rec.usAction == DOUBLEEXP_CLEAR) {
        g_objHero.RemoveDblExp(rec.dwKind);
        if (rec.dwKind == DOUBLEEXP_KIND_EXP) {
            // Both effects go together, as they were added together; an empty name was never added
            // and is skipped.
            if (!itemEffect.empty())
                g_objHero.DelEffect(itemEffect.c_str());
            g_objHero.DelEffect(EFFECT_DOUBLE_EXP);
        }
    }
}
