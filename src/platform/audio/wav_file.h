#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// 16-bit PCM WAV files: what the game writes when it renders its mix or its sounds for listening.
namespace zeno::wav {

std::string Encode(const std::vector<std::int16_t>& samples, int channels, int frequency);
// False (logged) when the file cannot be written.
bool Write(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels,
           int frequency);

}  // namespace zeno::wav
