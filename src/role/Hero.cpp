#include "role/Hero.h"

CHero g_objHero;

CHero::CHero() = default;

CHero::~CHero() = default;
