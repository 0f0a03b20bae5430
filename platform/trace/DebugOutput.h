#pragma once
// Debugger trace output. By default the text goes to stderr; tests install a
// sink to capture it.
#include <functional>

void OutputDebugStringA(const char* text);

namespace plat::trace {
using Sink = std::function<void(const char*)>;
// Installs a sink; an empty function restores stderr. Returns the previous sink.
Sink SetSink(Sink sink);
} // namespace plat::trace
