// The web edition's game directory, held in memory: what the page fetched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Keeps `bytes` as the game directory's file `name`, replacing any earlier
// file of that name. From then on the C library opens, reads and stats it.
void PutGameFile(const std::string& name, std::vector<std::uint8_t> bytes);
