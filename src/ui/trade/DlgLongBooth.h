#pragma once
// The hero's long-term stall (dialog 334).
#include "ui/trade/StallWindow.h"

class CDlgLongBooth : public CStallWindow<334> {};
