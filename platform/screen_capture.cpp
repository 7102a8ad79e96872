// Screen capture: the composed screen, or any surface, written as an 8-bit
// RGB PNG with libpng. The file is written whole to a temporary name in the
// same folder and then renamed over the target, so a failed write leaves
// nothing half-written.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/screen.h"

namespace {

struct PngWrite {
  FILE* File = nullptr;
  png_structp Png = nullptr;
  png_infop Info = nullptr;
};

void PngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void PngWarning(png_structp, png_const_charp) {}

// Writes the rows; false on any libpng or file error. Kept free of objects
// with destructors, since libpng's errors leave it by longjmp.
bool WriteRows(PngWrite* w, const Surface& s, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(w->Png))) return false;
  png_init_io(w->Png, w->File);
  png_set_IHDR(w->Png, w->Info, static_cast<png_uint_32>(s.Width), static_cast<png_uint_32>(s.Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w->Png, w->Info);
  png_write_image(w->Png, rows->data());
  png_write_end(w->Png, nullptr);
  return true;
}

}  // namespace

bool SaveSurfacePng(const Surface& s, const std::string& hostPath) {
  if (s.Width <= 0 || s.Height <= 0 || s.Pixels.size() != static_cast<size_t>(s.Width) * s.Height) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(s.Width) * s.Height * 3);
  for (size_t i = 0; i < s.Pixels.size(); ++i) {
    uint32_t p = s.Pixels[i];
    rgb[i * 3] = static_cast<uint8_t>(p >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(p);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(s.Height));
  for (int y = 0; y < s.Height; ++y) rows[y] = rgb.data() + static_cast<size_t>(y) * s.Width * 3;

  std::string temp = hostPath + ".part" + std::to_string(getpid());
  PngWrite w;
  w.File = std::fopen(temp.c_str(), "wb");
  if (!w.File) return false;
  w.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (w.Png) w.Info = png_create_info_struct(w.Png);
  bool ok = w.Png && w.Info && WriteRows(&w, s, &rows);
  png_destroy_write_struct(w.Png ? &w.Png : nullptr, w.Info ? &w.Info : nullptr);
  ok = std::fflush(w.File) == 0 && ok;
  ok = fsync(fileno(w.File)) == 0 && ok;
  ok = std::fclose(w.File) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), hostPath.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool SaveScreenPng(const std::string& hostPath) {
  const Surface* s = GetScreenSurface();
  return s && SaveSurfacePng(*s, hostPath);
}
