#include "ui/quest/DlgTrainMembers.h"

#include "feature/TrainingGround.h"
#include "role/Hero.h"

void CDlgTrainMembers::QueryPage(int nPage) {
    m_nPage = nPage;
    g_objHero.GetTrainingGround().QueryMembers(nPage);
}
