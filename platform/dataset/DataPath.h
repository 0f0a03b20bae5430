#pragma once
// Data files (maps, picture indexes, tables) are named by the game in any
// letter case; on Linux they are found case-insensitively, one path component
// at a time, relative to the current folder.
#include <string>

namespace plat::data {

// The file system path (UTF-8) of an existing file or folder whose name equals
// `path` (game text, '/' separated) when ASCII letters are compared without
// case. An exact match wins; when nothing matches, `path` converted to UTF-8.
std::string FindDataFile(const std::string& path);

} // namespace plat::data
