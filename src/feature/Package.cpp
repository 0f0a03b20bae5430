#include "feature/Package.h"

CPackage::CPackage() = default;

CPackage::~CPackage() = default;
