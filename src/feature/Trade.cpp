#include "feature/Trade.h"

CTrade::CTrade() = default;

CTrade::~CTrade() = default;
