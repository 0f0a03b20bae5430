#pragma once
// Data files (maps, picture indexes, tables) are named by the game in any
// letter case; on Linux they are found case-insensitively, one path component
// at a time, relative to the current folder.
#include <cstddef>
#include <string>
#include <string_view>

namespace plat::data {

// The file system path (UTF-8) of an existing file or folder whose name equals
// `path` (game text, '/' separated) when ASCII letters are compared without
// case. An exact match wins; when nothing matches, `path` converted to UTF-8.
std::string FindDataFile(const std::string& path);

// Reads the data file `path` (found as FindDataFile finds it) into `text`, at
// most `limit` + 1 bytes, so that a caller sees a file larger than its bound
// without reading the rest; false when the file cannot be opened.
bool ReadDataFileBounded(const std::string& path, std::size_t limit, std::string& text);

// Pictures by name: the frame "<file>:<section>:<frame>" of a picture set is
// the file "<folder>/<file>/<section>/<frame>.png" under the picture folder
// when it exists ("ani/Control.Ani:MainBar:0" is
// "<folder>/ani/Control.Ani/MainBar/0.png"), found without letter case.
// A name is one safe path under the folder or none: the file part may have
// '/' or '\' between its parts, the section none; no part may be empty,
// "." or "..", or hold a control character, and the frame is a number. A
// name that breaks a rule finds no file (the caller shows its placeholder).
//
// The folder ("data/pictures" of the working folder until set) is the
// shipped data's: the program sets it beside itself at start-up.
void SetPictureFolder(const std::string& folder);
std::string GetPictureFolder();
// The picture an effect is drawn as where one is shipped: the frame 0 of the
// section named after the effect in the picture file "effect"
// ("CountDownNum9" is "effect:CountDownNum9:0"). Effects without one show
// as their placeholder.
std::string EffectPicture(std::string_view effectName);
// The file system path (UTF-8) of the picture's file; empty when the name is
// unsafe or no such file exists.
std::string PictureFile(std::string_view pictureName);
// The same for a frame given by its parts.
std::string PictureFile(std::string_view file, std::string_view section, int frame);
// A PNG file's width and height, read from its header; false when the file
// is no PNG or the size is outside 1..4096.
bool ReadPngSize(const std::string& path, int& width, int& height);

} // namespace plat::data
