#pragma once
// Game-master slash commands whose work lies above the role layer (the
// shell's map light, its windows, the second-client link). The hero's
// command parser hands every line none of its own rows took to the one sink
// that a higher layer installs at start-up; without one the line is no
// command here.
class IGmCommandSink {
public:
    virtual ~IGmCommandSink() = default;
    // pszKeyword: the first word of the line (without its "/"); pszLine: the
    // whole line after the "/", keyword included. True when the line was a
    // command of the sink.
    virtual bool OnGmCommand(const char* pszKeyword, const char* pszLine) = 0;
};

// Installs the sink (null takes it out); returns the one it replaces.
IGmCommandSink* SetGmCommandSink(IGmCommandSink* pSink);
IGmCommandSink* GmCommandSink();
