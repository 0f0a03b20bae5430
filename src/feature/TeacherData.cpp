#include "feature/TeacherData.h"

CTeacherData::CTeacherData() = default;

CTeacherData::~CTeacherData() = default;
