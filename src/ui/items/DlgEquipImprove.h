#pragma once
// The equipment improve window (dialog 486).
#include "ui/items/EquipServiceWindow.h"

class CDlgEquipImprove : public CEquipServiceWindow<486> {};
