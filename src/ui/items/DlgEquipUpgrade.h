#pragma once
// The equipment upgrade window (dialog 487).
#include "ui/items/EquipServiceWindow.h"

class CDlgEquipUpgrade : public CEquipServiceWindow<487> {};
