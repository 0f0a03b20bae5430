#include "feature/ServerTime.h"

CServerTime::CServerTime() = default;

CServerTime::~CServerTime() = default;
