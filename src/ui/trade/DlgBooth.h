#pragma once
// The hero's short stall (dialog 233).
#include "ui/trade/StallWindow.h"

class CDlgBooth : public CStallWindow<233> {};
