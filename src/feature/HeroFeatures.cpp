/*
 * Empties the hero's feature objects in two separate calls; a member named in neither, such as the
 * shop or the trade, keeps what it holds through both.
 */
#include "feature/HeroFeatures.h"

void SHeroFeatures::ResetBeforeManagers() {
    objNobility.Reset();
    objCaptureCage.Reset();
    objFlowerRank.Reset();
    objLeaveWordList.Clear();
    objFriendList.Reset();
    objTeacherData.Reset();
    objBrewData.Reset();
    objPhantlingTotem.Reset();
    objSynContribution.Reset();
    objAnagenesis.Reset();
    objPhantlingBag.Reset();
}

void SHeroFeatures::ResetAfterManagers() {
    objMapMarkSet.Clear();
    objTrainingGround.Reset();
    objTrainSkillList.Clear();
    objPhantlingAppoint.Reset();
}
