#include "feature/WorldChatCooldown.h"

CWorldChatCooldown::CWorldChatCooldown() = default;

CWorldChatCooldown::~CWorldChatCooldown() = default;
