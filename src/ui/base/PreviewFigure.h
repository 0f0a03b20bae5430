#pragma once
// A Phantling type's preview record, read in one place for every window that
// turns or places the type's figure: the figure's offset from where the
// window stands it, and its zoom.
#include <cstdint>

// Writes the type's offsets and zoom and says true; without role data or a
// record for the type it writes nothing (each window keeps its own values)
// and says false.
bool ReadPreviewFigure(std::uint32_t idType, int& nX, int& nY, int& nZoom);
