#include "ui/quest/DlgTrainProgress.h"

#include "time/TimeSource.h"

void CDlgTrainProgress::Start(std::uint32_t dwValue) {
    m_dwValue = dwValue;
    m_tStart = timeGetTime();
    m_bTimer = true;
}
