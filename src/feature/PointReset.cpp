#include "feature/PointReset.h"

CPointReset::CPointReset() = default;

CPointReset::~CPointReset() = default;
