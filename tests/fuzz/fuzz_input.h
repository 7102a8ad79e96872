// Helpers of the fuzz targets: a fuzz input either stands for the whole file
// image (when it is at least as long as the format's record) or is a list of
// patches (two offset bytes, one value byte each) applied to a sound image of
// the format, so that random inputs also reach the checks behind the first
// ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> FuzzImage(const uint8_t* data, size_t size, const std::vector<uint8_t>& sound) {
  if (size >= sound.size() || sound.empty()) return std::vector<uint8_t>(data, data + size);
  std::vector<uint8_t> image = sound;
  for (size_t i = 0; i + 3 <= size; i += 3) {
    const size_t at = (static_cast<size_t>(data[i]) | (static_cast<size_t>(data[i + 1]) << 8)) % image.size();
    image[at] = data[i + 2];
  }
  // An odd tail cuts the image short.
  if (size % 3 == 1) image.resize(image.size() - 1 - data[size - 1] % image.size());
  return image;
}
