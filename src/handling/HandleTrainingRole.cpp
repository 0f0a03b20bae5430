// The training ground's role (type 2087): the look of a player the hero asked
// for, built as a role the ground shows but the player set never holds.
#include "feature/RoleLook.h"
#include "feature/TrainingGround.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

namespace {

constexpr int ROLE_KIND_TRAINING = 11;
constexpr int TRAINING_VIEW_KIND_PLAYER = 1;
constexpr std::size_t TRAINING_ROLE_NAME_SIZE = 32;
// The two role values the record carries, kept by their offsets.
constexpr int RECORD_VALUE_24 = 24;
constexpr int RECORD_VALUE_48 = 48;

// Each RolePtr made in this code carries this deleter, the empty one of a refusal too; delete does
// nothing with a null pointer.
void DeleteShownRole(CPlayer* pRole) {
    delete pRole;
}

CTrainingGround::RolePtr MakeRole(const CMsgTrainingRole& msg, const SMsgTrainingRole& rec) {
    CTrainingGround::RolePtr pRole(new CPlayer, &DeleteShownRole);
    char szName[TRAINING_ROLE_NAME_SIZE];
    msg.GetName(szName, sizeof szName);
    // The look is the last three decimal digits: 1234005 gives 5. Face and sex are worked out from
    // the whole packed value, so they must be given rec.dwLook and not nLook.
    const int nLook = static_cast<int>(rec.dwLook % 1000);
    pRole->m_Info.id = rec.idRole;
    pRole->SetName(szName);
    pRole->SetRoleKind(ROLE_KIND_TRAINING);
    pRole->CreateAt(nLook, TRAINING_VIEW_KIND_PLAYER, rec.idRole, nullptr);
    pRole->SetLevel(rec.usLevel);
    pRole->SetProfession(rec.ucProfession);
    pRole->SetNobilityRank(rec.ucNobility);
    pRole->SetSyndicateId(rec.idSyndicate);
    pRole->SetLook(nLook);
    pRole->SetFace(FaceOfLook(rec.dwLook));
    pRole->SetSex(SexOfLook(rec.dwLook));
    // Hair and head look share one number: 3012 gives hair 12 and head look 3.
    pRole->SetHair(rec.usHair % 1000);
    pRole->SetHeadLook(rec.usHair / 1000);
    pRole->SetDress(static_cast<int>(rec.dwDress));
    pRole->SetArmor(static_cast<int>(rec.dwArmor));
    pRole->SetRWeapon(static_cast<int>(rec.dwRWeapon));
    pRole->SetRecordValue(RECORD_VALUE_48, rec.usValue48);
    pRole->SetFamilyId(rec.idFamily);
    pRole->SetRecordValue(RECORD_VALUE_24, rec.dwValue24);
    return pRole;
}

} // namespace

void HandleTrainingRole(const CMsgTrainingRole& msg) {
    const SMsgTrainingRole rec = msg.Fields();
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    // A refusal still reaches the ground, with its code and the id asked for but no role.
    if (rec.ucResult != TRAININGROLE_OK) {
        ground.OnRoleReply(rec.ucResult, {nullptr, &DeleteShownRole}, rec.idRole);
        return;
    }
    // An id the player set already holds ends the handling before DeleteRole, so the role the
    // ground shows is not replaced.
    if (g_objPlayerSet.GetPlayer(rec.idRole, 1))
        return;
    // The earlier role is dropped before MakeRole builds the next one, whose ownership passes to
    // the ground with the reply.
    ground.DeleteRole();
    ground.OnRoleReply(TRAININGROLE_OK, MakeRole(msg, rec), rec.idRole);
}
