#include "feature/PhantlingBag.h"

CPhantlingBag::CPhantlingBag() = default;

CPhantlingBag::~CPhantlingBag() = default;
