/*
 * Builds a 44-byte RIFF header followed by the 16-bit samples in memory, then hands the whole
 * string to the storage layer in one atomic write and logs a failure.
 */
#include "platform/audio/wav_file.h"

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace zeno::wav {
namespace {
// Writes the low byte first, as WAV wants on any host: 44100 (0xAC44) in two bytes becomes 44,
// then AC.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

std::string Encode(const std::vector<std::int16_t>& samples, int channels, int frequency) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(frequency), 4);
  Put(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
  Put(out, static_cast<std::uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (std::int16_t s : samples)
    Put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

bool Write(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int channels,
           int frequency) {
  if (storage::WriteFileAtomic(path, Encode(samples, channels, frequency))) return true;
  log::Error("Could not write the sound file {}", path.string());
  return false;
}

}  // namespace zeno::wav
