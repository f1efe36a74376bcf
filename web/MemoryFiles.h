// The web edition's game directory, held in memory: what the page fetched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Makes the game directory's file `name` `size` bytes long, replacing any
// earlier file of that name, and gives its bytes for the caller to fill.
// From then on the C library opens, reads and stats it.
std::vector<std::uint8_t>& PutGameFile(const std::string& name, std::size_t size);
