#pragma once

#include <vector>

namespace tesstest {

// The one triangle the cell tests lay into every cell.
inline const std::vector<float> kVertices = {0, 0, 0, 80, 0, 0, 0, 0, 80};
inline const std::vector<float> kTexCoords = {0, 0, 1, 0, 0, 1};

} // namespace tesstest
