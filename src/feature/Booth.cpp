#include "feature/Booth.h"

CBooth::CBooth() = default;

CBooth::~CBooth() = default;
