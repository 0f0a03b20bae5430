/*
 * Starts the progress window's clock from timeGetTime and passes the members window's page queries
 * to the training ground.
 */
#include "ui/quest/DlgTrainWindows.h"

#include "feature/TrainingGround.h"
#include "role/Hero.h"
#include "time/TimeSource.h"

void CDlgTrainProgress::Start(std::uint32_t dwValue) {
    m_dwValue = dwValue;
    m_tStart = timeGetTime();
    m_bTimer = true;
}

void CDlgTrainMembers::QueryPage(int nPage) {
    m_nPage = nPage;
    g_objHero.GetTrainingGround().QueryMembers(nPage);
}
