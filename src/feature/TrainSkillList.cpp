#include "feature/TrainSkillList.h"

CTrainSkillList::CTrainSkillList() = default;

CTrainSkillList::~CTrainSkillList() = default;

void CTrainSkillList::Clear() {
    // Nothing is kept between connections yet.
}
