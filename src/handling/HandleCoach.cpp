// The coach record (type 2064): the hero's coach and reward values, the
// bucket, greeting replies and the paired pose of two roles.
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_COACH_VALUE = 180032;
constexpr std::uint32_t TEXT_COACH_VALUE2 = 180033;
constexpr std::uint32_t TEXT_COACH_REWARD = 251129;
constexpr int CARD_COACH = 80000;
constexpr int CARD_COACHED = 10001;

constexpr std::uint32_t COACH_MIN_VALUE = 100;
constexpr std::uint32_t COACH_STEP = 100;
// Sent by the client only: a received action 6 is COACHACT_FLOAT, so the two names must not be
// merged although the number is the same.
constexpr int COACHACT_PAIR_ANSWER = 6;
constexpr std::uint32_t PAIR_ANSWER_VALUE = 120;
constexpr int POSE_GREETED = 483;
constexpr int POSE_DIR = 2;
constexpr char EFFECT_COACHED[] = "Coach";

enum : int {
    COACHACT_VALUE = 1,
    COACHACT_REWARD = 2,
    COACHACT_BUCKET = 3,
    COACHACT_PAIR = 4,
    COACHACT_PAIR2 = 5,
    COACHACT_FLOAT = 6,
    COACHACT_VALUE2 = 7,
    COACHACT_REWARD2 = 8,
    COACHACT_GREETING = 9,
    COACHACT_FLOAT2 = 10,
    COACHACT_VALUE3 = 11,
};

// The text from the data set is the format string, and dwValue fills its one placeholder.
void CoachLine(std::uint32_t idText, std::uint32_t dwValue) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(idText), dwValue);
}

void Pose(CPlayer& role, int nPose, int nDir, int nParam2 = 0) {
    CCommand cmd;
    cmd.iType = _COMMAND_EMOTE;
    cmd.nAction = nPose;
    cmd.nDir = nDir;
    cmd.nParam2 = nParam2;
    // The command is a local whose address is valid only until Pose returns.
    role.SetCommand(&cmd);
}

// Off the mount and out of the ride pose now; both come back later.
void Dismount(CPlayer& role) {
    // The mount is read before it is set to 0, because the delayed remount needs the old value.
    if (const int nMount = role.GetMount(); nMount != 0) {
        role.SetMount(0);
        role.StartDelayedMount(nMount);
    }
    // The held pose is released in the same way: the delayed return is started first, then the
    // hold is taken off.
    if (role.IsPoseHeld()) {
        role.StartDelayedPose();
        role.SetPoseHold(0);
    }
}

bool HasCoachScene(std::uint16_t usKey) {
    IRoleDataEx* pData = RoleDataExQuery();
    // Missing role data counts as no scene, so the callers fall back to the plain greeting or
    // effect.
    return pData != nullptr && pData->GetRecord(ROLETABLE_COACH_CONTACT, usKey) != nullptr;
}

// Role A (the id) imparts to role B (the value at 12).
void Pairing(const CMsgCoach& msg) {
    CPlayer* pA = g_objPlayerSet.GetPlayer(msg.GetId(), 1);
    CPlayer* pB = g_objPlayerSet.GetPlayer(msg.GetValue(), 1);
    // Both roles have to be known here. If one is missing nothing happens at all, and not even the
    // answer is sent.
    if (!pA || !pB)
        return;
    CGuide* pGuide = g_objHero.GetGuide();
    const auto usKey = static_cast<std::uint16_t>(msg.GetValue3());
    // The hero may be A, B or neither. For two other roles only the dismount, the coach value, the
    // poses and the guide's pair ids below apply.
    const bool bHeroA = pA->GetID() == g_objHero.GetID();
    const bool bHeroB = pB->GetID() == g_objHero.GetID();
    if (bHeroA) {
        Post(UICMD_GREET_REPLY_SHOW);
        if (pGuide) {
            pGuide->m_dwPairValue = msg.GetValue2();
            pGuide->m_usPairValue[0] = usKey;
        }
        CMsgCoach answer;
        // The record is sent only when Create succeeded; a failure is passed over and the rest of
        // the pairing goes on.
        if (answer.Create(COACHACT_PAIR_ANSWER, 0, PAIR_ANSWER_VALUE))
            answer.Send();
        pB->SetCalvaria(true);
        if (HasCoachScene(usKey))
            Post(UICMD_CONTACT_REQUEST, 0);
        else
            pA->StartCoachGreeting();
    }
    // Both leave mount and held pose before they are given the poses of the pairing.
    Dismount(*pA);
    Dismount(*pB);
    // Takes one step of 100 off B without going below zero: 250 becomes 150, while 100 or 60
    // becomes 0.
    pB->SetCoach(pB->GetCoach() > COACH_STEP ? pB->GetCoach() - COACH_STEP : 0);
    Pose(*pB, POSE_COACHED, POSE_DIR);
    Pose(*pA, POSE_COACH, POSE_DIR);
    if (pGuide) {
        // B stands first in the pair ids and A second, the reverse of the order in the record.
        pGuide->m_idPair[0] = pB->GetID();
        pGuide->m_idPair[1] = pA->GetID();
    }
    if (bHeroB) {
        if (pGuide) {
            pGuide->m_usPairValue[1] = usKey;
            // Remembers A's look under A's id. A later COACHACT_GREETING from A looks it up and
            // clears it.
            pGuide->SetValue(pA->GetID(), static_cast<std::uint16_t>(pA->GetLookValue()));
        }
        if (HasCoachScene(usKey))
            Post(UICMD_CONTACT_REQUEST, 1);
        else
            pB->AddEffect(EFFECT_COACHED);
        AddCard(CARD_COACHED);
    }
    // Both sides post the look of B, also when the hero is B himself.
    if (bHeroA || bHeroB)
        Post(UICMD_IMPART_TEACHER, static_cast<std::uint16_t>(pB->GetLookValue()));
}

void CoachValue(std::uint32_t dwValue, CGuide* pGuide) {
    // Compared with the old value before that is overwritten below. Only a rise brings the line
    // and the card: from 200 to 350 the line tells 3, since the division drops the rest. An equal
    // or lower value is stored silently.
    if (pGuide && dwValue > pGuide->m_dwCoachValue) {
        CoachLine(TEXT_COACH_VALUE, dwValue / 100);
        AddCard(CARD_COACH);
    }
    if (pGuide)
        pGuide->m_dwCoachValue = dwValue;
    // Posted also without a guide, when neither line nor card nor stored value comes about.
    Post(UICMD_COACH_ICON_CHANCE);
}

} // namespace

void HandleCoach(const CMsgCoach& msg) {
    CGuide* pGuide = g_objHero.GetGuide();
    const std::uint32_t dwValue = msg.GetValue();
    switch (msg.GetAction()) {
    case COACHACT_VALUE:
        if (g_objHero.GetLevel() >= COACH_LEVEL)
            CoachValue(dwValue, pGuide);
        break;
    case COACHACT_REWARD:
        // Zero is taken only when it clears a held reward; zero upon zero would change nothing, so
        // no window is told.
        if (dwValue == 0 && (!pGuide || pGuide->m_dwRewardValue == 0))
            break;
        if (pGuide)
            pGuide->m_dwRewardValue = dwValue;
        Post(UICMD_COACH_ICON_FAC_CHANCE);
        Post(UICMD_LEGION_CHANGED);
        break;
    case COACHACT_BUCKET:
        if (pGuide) {
            pGuide->m_dwBucketValue = dwValue;
            // The time of receipt is kept beside the value, and both are set before SendBucket
            // runs.
            pGuide->m_dwBucketTime = timeGetTime();
            pGuide->SendBucket();
        }
        Post(UICMD_COACH_ICON_EXP_GRASP);
        break;
    case COACHACT_PAIR:
    case COACHACT_PAIR2:
        Pairing(msg);
        break;
    case COACHACT_FLOAT:
        if (pGuide) {
            pGuide->m_fValue[0] = msg.GetFloat();
            Post(UICMD_GREET_REPLY_REFRESH);
        }
        break;
    case COACHACT_VALUE2:
        // Zero is ignored here, so this action can't clear the stored value as COACHACT_VALUE can.
        // It also differs in that it always writes the line, without comparing with the old value,
        // and has no level condition.
        if (dwValue == 0)
            break;
        CoachLine(TEXT_COACH_VALUE2, dwValue / 100);
        if (pGuide)
            pGuide->m_dwCoachValue = dwValue;
        Post(UICMD_COACH_ICON_CHANCE_EARLY);
        break;
    case COACHACT_REWARD2:
        if (dwValue < 1)
            break;
        CoachLine(TEXT_COACH_REWARD, dwValue);
        if (pGuide)
            pGuide->m_dwRewardValue = dwValue;
        Post(UICMD_COACH_ICON_FAC_CHANCE);
        break;
    case COACHACT_GREETING:
        if (pGuide) {
            // A look of 0 means that nothing is remembered for this role. Clearing the entry makes
            // the reply work once; a second greeting from the same role only plays the pose.
            if (const std::uint16_t usLook = pGuide->GetValue(msg.GetId()); usLook != 0) {
                pGuide->SetValue(msg.GetId(), 0);
                // Look and value travel in one number: look 7 with value 3 is posted as 37.
                Post(UICMD_IMPART_ROLE, static_cast<int>(usLook + 10 * dwValue));
            }
        }
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 1))
            Pose(*pRole, POSE_GREETED, -1, 1);
        break;
    case COACHACT_FLOAT2:
        if (pGuide)
            pGuide->m_fValue[1] = msg.GetFloat();
        break;
    case COACHACT_VALUE3:
        // Below 100 the line would tell 0 after the division, so such values are dropped and not
        // stored either.
        if (g_objHero.GetLevel() >= COACH_LEVEL && dwValue >= COACH_MIN_VALUE)
            CoachValue(dwValue, pGuide);
        break;
    default:
        break;
    }
}
