#pragma once
// What the program asks of its own process image: the path of its program
// file and the loaded module (program file or shared library) that holds a
// code address.
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::process {

// Full path of the running program file; empty when it cannot be read.
std::string ExePath();

// Looks up the loaded module containing `address`. On success writes the
// module's file name (without folders, cut to fit `nameSize` bytes with its
// terminator) and the address the module is loaded at. Returns false when no
// module holds the address.
bool FindModule(const void* address, char* name, std::size_t nameSize, std::uintptr_t* base);

} // namespace plat::process
