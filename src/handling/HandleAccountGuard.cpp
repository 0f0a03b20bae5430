/*
 * Turns two kinds of server record into interface commands, chat lines and hero state. Both
 * handlers first log and drop a record that lacks its fixed part, so no field is read from a short
 * one. The security code handler keeps one shared flag and answers the actions it knows with a
 * posted command, a red system line or both. The weapon mastery handler stores the skill on the
 * hero before it tells the interface.
 */
#include "feature/AccountGuard.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

namespace {

void RedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED, 0, 0);
}

} // namespace

void HandleSecurityCode(const CMsgSecurityCode& msg) {
    if (!msg.HasFixedPart()) {
        LogMsg("security code record too short (%u bytes), dropped",
               static_cast<unsigned>(msg.GetSize()));
        return;
    }
    switch (msg.GetAction()) {
    case 2:
        g_bSecurityCodeSet = true;
        PostCmdToMainWnd(UICMD_SHOW_SECURITY_PROMPT, 0);
        break;
    case 3:
        PostCmdToMainWnd(UICMD_SECURITY_INPUT_0, static_cast<int>(msg.GetParts()));
        break;
    case 6:
        PostCmdToMainWnd(UICMD_SECURITY_INPUT_1, static_cast<int>(msg.GetParts()));
        break;
    case 7:
        PostCmdToMainWnd(UICMD_SECURITY_INPUT_2, static_cast<int>(msg.GetParts()));
        break;
    case 8:
        g_bSecurityCodeSet = true;
        PostCmdToMainWnd(UICMD_SECURITY_CONFIRMED, 0);
        break;
    case 9:
        PostCmdToMainWnd(UICMD_SECURITY_ERROR, 0);
        break;
    case 10:
        PostCmdToMainWnd(UICMD_SECURITY_FATAL, 0);
        break;
    case 11:
        RedLine(250348);
        break;
    case 12:
    case 16:
        RedLine(250350);
        break;
    case 14:
        RedLine(250349);
        PostCmdToMainWnd(UICMD_SHOW_SECURITY_PROMPT, 0);
        break;
    case 15:
        // Clears the flag that actions 2 and 8 set; action 14 prompts again but leaves the flag as
        // it was.
        g_bSecurityCodeSet = false;
        RedLine(250351);
        break;
    default:
        break;
    }
}

void HandleWeaponMastery(const CMsgWeaponMastery& msg) {
    if (!msg.HasFixedPart()) {
        LogMsg("weapon mastery record too short (%u bytes), dropped",
               static_cast<unsigned>(msg.GetSize()));
        return;
    }
    const int kind = msg.GetKind();
    // A kind outside 1 to 3 leaves the hero and the interface untouched.
    if (kind < 1 || kind > 3)
        return;
    SWeaponSkill skill;
    skill.usKind = msg.GetMasteryType();
    skill.usLevel = msg.GetLevel();
    skill.u64Exp = msg.GetExperience();
    g_objHero.UpdateWeaponSkill(skill);
    PostCmdToMainWnd(UICMD_WEAPON_MASTERY_CHANGED, 0);
    // Kinds 2 and 3 also post the skill line with the mastery type; kind 1 stops at the general
    // refresh.
    if (kind != 1)
        PostCmdToMainWnd(UICMD_WEAPON_SKILL_LINE, skill.usKind);
}
