#include "feature/TrainingGround.h"

CTrainingGround::CTrainingGround() = default;

CTrainingGround::~CTrainingGround() = default;

void CTrainingGround::Reset() {
    m_bInTraining = 0;
}
