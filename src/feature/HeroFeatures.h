#pragma once
// The feature data the hero carries for the windows, gathered in one object
// so that the hero's header needs none of these types: a change to one of
// them rebuilds what reads it, not everything that knows the hero.
//
// The hero makes it with itself and owns it for its whole life. The hero's
// reset for a new connection empties it in two steps, around emptying its
// feature managers; the quest tracker is emptied on its own, as the hero's
// other resets need it too.
//
// User-interface thread only.
#include "feature/Anagenesis.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/BrewData.h"
#include "feature/CaptureCage.h"
#include "feature/FamilyData.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/GameClock.h"
#include "feature/LeaveWordList.h"
#include "feature/MapMarkSet.h"
#include "feature/Nobility.h"
#include "feature/Package.h"
#include "feature/PhantlingAppoint.h"
#include "feature/PhantlingBag.h"
#include "feature/PhantlingRank.h"
#include "feature/PhantlingRefine.h"
#include "feature/PhantlingTotem.h"
#include "feature/PointReset.h"
#include "feature/RegionMusic.h"
#include "feature/ScreenNotice.h"
#include "feature/Shop.h"
#include "feature/SynContribution.h"
#include "feature/SynData.h"
#include "feature/TaskTrack.h"
#include "feature/TeacherData.h"
#include "feature/Trade.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "feature/WorldChatCooldown.h"

struct SHeroFeatures {
    // The nobility, the capture cage, the flower ranks, the left words, the
    // friends, the brewing, the totem and the anagenesis: the first step of
    // the hero's reset, before its managers.
    void ResetBeforeManagers();
    // The map marks, the training ground, the trainable skills and the
    // appointments: the step after the managers.
    void ResetAfterManagers();

    CMapMarkSet objMapMarkSet;
    CRegionMusic objRegionMusic;
    CShop objShop;
    CLeaveWordList objLeaveWordList;
    CFriendList objFriendList;
    CBrewData objBrewData;
    CTeacherData objTeacherData;
    CNobility objNobility;
    CFlowerRank objFlowerRank;
    CPhantlingTotem objPhantlingTotem;
    CSynContribution objSynContribution;
    CAnagenesis objAnagenesis;
    CTrade objTrade;
    // The warehouse and the second warehouse.
    CPackage objPackage;
    CPackage objPackage2;
    // Another player's booth and the long-term booth list.
    CBoothView objBoothView;
    CBoothView objBoothView2;
    CBooth objBooth;
    CTaskTrack objTaskTrack;
    CCaptureCage objCaptureCage;
    CPhantlingRank objPhantlingRank;
    CPhantlingBag objPhantlingBag;
    CPhantlingAppoint objPhantlingAppoint;
    CScreenNotice objScreenNotice;
    CWorldChatCooldown objWorldChatCooldown;
    CTrainingGround objTrainingGround;
    CTrainSkillList objTrainSkillList;
    CPointReset objPointReset;
    CPhantlingRefine objPhantlingRefine;
    CSynData objSynData;
    CFamilyData objFamilyData;
    CGameClock objGameClock;
};
