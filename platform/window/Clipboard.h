#pragma once
// The clipboard: one text, shared by the process (headless there is no
// desktop to share it with).
#include <string>

namespace plat::window {
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
} // namespace plat::window
