#pragma once
// The game master's slash commands whose work lies in the shell (the map
// light, the region editor, the second-client link). The chat input's
// slash parser reads the line and hands the values to the one sink that the
// shell installs at start-up; without one these commands do nothing.
#include <cstdint>

class IGmCommandSink {
public:
    virtual ~IGmCommandSink() = default;
    // Links this client with a second running one (true) or unlinks it.
    virtual void LinkClient(bool bLink) = 0;
    // Steps the scene-light test mode 0, 1, 2, 0 ...
    virtual void CycleLightMode() = 0;
    // A fixed scene light colour (bSet) or the map's own light again.
    virtual void SetLightColour(bool bSet, std::uint32_t dwColour) = 0;
    virtual void ToggleRegionEditor() = 0;
    // The role data tables made anew from their files.
    virtual void ReloadRoleData() = 0;
};

// Installs the sink (null takes it out); returns the one it replaces.
IGmCommandSink* SetGmCommandSink(IGmCommandSink* pSink);
IGmCommandSink* GmCommandSink();
