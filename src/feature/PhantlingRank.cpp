#include "feature/PhantlingRank.h"

CPhantlingRank::CPhantlingRank() = default;

CPhantlingRank::~CPhantlingRank() = default;
