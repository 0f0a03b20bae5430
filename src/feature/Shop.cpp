#include "feature/Shop.h"

CShop::CShop() = default;

CShop::~CShop() = default;
