#include "ui/main/AwardStage.h"

CAwardStage& CAwardStage::GetInstance() {
    static CAwardStage s_stage;
    return s_stage;
}

void CAwardStage::Setup(int nTime, int x, int y) {
    m_bActive = true;
    m_nTime = nTime;
    m_nStartX = x;
    m_nStartY = y;
    m_vecPickup.clear();
}

void CAwardStage::End() {
    m_bActive = false;
    m_vecPickup.clear();
}
