#include "feature/PhantlingRefine.h"

CPhantlingRefine::CPhantlingRefine() = default;

CPhantlingRefine::~CPhantlingRefine() = default;
