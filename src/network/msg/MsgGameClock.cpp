#include "network/msg/MsgGameClock.h"
