#include "feature/Safeguard.h"

CSafeguard::CSafeguard() = default;

CSafeguard::~CSafeguard() = default;
