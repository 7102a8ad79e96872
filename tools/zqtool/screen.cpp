// zqtool screen --demo OUT.png: a quick look at the platform layer. On the
// headless backend a window draws text in the -11 and the bold font, a PNG
// image from a module built on the spot, and a row of tile-sized cells put
// down through a corner mask; then the composed screen is written to OUT.png.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/message.h"
#include "platform/resource_module.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "tools/zqtool/commands.h"
#include "view/png_loader.h"

namespace {

constexpr int kTileW = 16;
constexpr int kTileH = 20;
constexpr uint32_t kDemoPngId = 1;

struct DemoArt {
  SurfacePtr Picture;  // decoded from the module's PNG
  SurfacePtr Tile;     // one tile cell
  SurfacePtr Mask;     // white where the background shows through
};
DemoArt Art;

// A module with one PNG resource: a colour ramp written by the layer's own
// PNG writer and read back.
ResourceModulePtr BuildDemoModule() {
  SurfacePtr ramp(CreateSurface(96, 48, SurfaceColour));
  if (!ramp) return nullptr;
  for (int y = 0; y < ramp->Height; ++y) {
    for (int x = 0; x < ramp->Width; ++x) {
      int r = x * 255 / (ramp->Width - 1), b = y * 255 / (ramp->Height - 1);
      SetSurfacePixel(ramp.get(), x, y, ColourToPixel(MakeColour(r, 96, b)));
    }
  }
  std::string temp = "/tmp/zqtool-screen-" + std::to_string(getpid()) + ".png";
  if (!SaveSurfacePng(*ramp, temp)) return nullptr;
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(temp.c_str(), "rb")) {
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  std::remove(temp.c_str());
  std::vector<ResourceEntry> entries(1);
  entries[0].Type = ResPng;
  entries[0].Id = kDemoPngId;
  entries[0].Bytes = std::move(bytes);
  std::vector<uint8_t> image = BuildModuleImage(entries);
  return ResourceModulePtr(LoadResourceModuleMemory(image.data(), image.size()));
}

// A tile face with black corners and the mask that keeps those corners clear.
bool BuildTile() {
  Art.Tile.reset(CreateSurface(kTileW, kTileH, SurfaceColour));
  Art.Mask.reset(CreateSurface(kTileW, kTileH, SurfaceMono));
  if (!Art.Tile || !Art.Mask) return false;
  ContextPtr dc(CreateAreaContext(Art.Tile.get(), MakeRect(0, 0, kTileW, kTileH)));
  FillRectangleColour(dc.get(), MakeRect(0, 0, kTileW, kTileH), MakeColour(250, 244, 224));
  FillRectangleColour(dc.get(), MakeRect(0, kTileH - 3, kTileW, 3), MakeColour(40, 120, 60));
  FillRectangleColour(dc.get(), MakeRect(5, 4, 6, 10), MakeColour(200, 30, 30));
  const Point corners[4] = {{0, 0}, {kTileW - 1, 0}, {0, kTileH - 1}, {kTileW - 1, kTileH - 1}};
  for (const Point& c : corners) {
    SetSurfacePixel(Art.Tile.get(), c.X, c.Y, kPixelBlack);
    SetSurfacePixel(Art.Mask.get(), c.X, c.Y, kPixelWhite);
  }
  return true;
}

void PaintDemo(WindowHandle w, DrawContext* dc) {
  Rect client = GetClientRect(w);
  FillRectangleColour(dc, client, MakeColour(0, 96, 48));
  SetBackMode(dc, BackTransparent);
  SetTextColour(dc, MakeColour(255, 255, 255));
  FontSpec normal;
  FontPtr small(CreateFont(normal));
  FontSpec boldSpec;
  boldSpec.Weight = 700;
  FontPtr bold(CreateFont(boldSpec));
  Font* old = SelectFont(dc, small.get());
  DrawTextLine(dc, 8, 6, u"Tahoma -11: East wind, prevailing South");
  SelectFont(dc, bold.get());
  DrawTextLine(dc, 8, 22, u"Bold -11: Mahjong! 88 points");
  SelectFont(dc, small.get());
  Rect wrap{8, 40, 232, 80};
  DrawTextInRect(dc, u"Word wrap: the wall is built, the dice are thrown and the deal begins.", &wrap,
                 TextWordBreak | TextNoPrefix);
  SelectFont(dc, old);

  if (Art.Picture) {
    ContextPtr src(CreateMemoryContext(dc));
    SelectSurface(src.get(), Art.Picture.get());
    BlockTransfer(dc, 8, 86, Art.Picture->Width, Art.Picture->Height, src.get(), 0, 0, RopSourceCopy);
    StretchTransfer(dc, 112, 86, Art.Picture->Width / 2, Art.Picture->Height * 2, src.get(), 0, 0,
                    Art.Picture->Width, Art.Picture->Height, RopSourceCopy);
  }
  if (Art.Tile && Art.Mask) {
    ContextPtr tile(CreateMemoryContext(dc));
    SelectSurface(tile.get(), Art.Tile.get());
    ContextPtr mask(CreateMemoryContext(dc));
    SelectSurface(mask.get(), Art.Mask.get());
    for (int i = 0; i < 13; ++i) {
      int x = 10 + i * kTileW, y = 200;
      // The background stays where the mask is white; the tile fills the rest.
      BlockTransfer(dc, x, y, kTileW, kTileH, mask.get(), 0, 0, RopSourceAnd);
      BlockTransfer(dc, x, y, kTileW, kTileH, tile.get(), 0, 0, RopSourcePaint);
    }
  }
}

intptr_t DemoProcedure(WindowHandle w, uint32_t msg, uintptr_t wp, intptr_t lp) {
  if (msg == MsgPaint) {
    PaintInfo paint;
    DrawContext* dc = BeginWindowPaint(w, &paint);
    if (dc) PaintDemo(w, dc);
    EndWindowPaint(w, &paint);
    return 0;
  }
  return DefaultWindowProcedure(w, msg, wp, lp);
}

int Usage() {
  std::fputs("usage: zqtool screen --demo OUT.png\n       zqtool screen --widgets OUT.png\n", stderr);
  return 2;
}

}  // namespace

int RunScreenCommand(int argc, char** argv) {
  if (argc >= 1 && std::strcmp(argv[0], "--widgets") == 0) return RunScreenWidgets(argc - 1, argv + 1);
  if (argc != 2 || std::strcmp(argv[0], "--demo") != 0 || !argv[1][0]) return Usage();
  const char* out = argv[1];
  ScreenOptions options;
  options.Backend = BackendHeadless;
  std::string error;
  if (!StartScreen(options, &error)) {
    std::fprintf(stderr, "zqtool screen: %s\n", error.c_str());
    return 1;
  }
  ResourceModulePtr module = BuildDemoModule();
  Art.Picture.reset(module ? LoadPngBitmap(module.get(), kDemoPngId) : nullptr);
  if (!Art.Picture || !BuildTile()) {
    std::fputs("zqtool screen: the demo art could not be built\n", stderr);
    return 1;
  }
  WindowClassInfo cls;
  cls.Name = u"ZqDemo";
  cls.Procedure = DemoProcedure;
  RegisterWindowClass(cls);
  WindowCreateInfo info;
  info.ClassName = u"ZqDemo";
  info.Text = u"Zanquil Mah Jong";
  info.Style = StyleVisible;
  WindowHandle w = CreateWindowRecord(info);
  SetActiveWindow(w);
  Message m;
  while (TakeMessage(&m)) DispatchMessageRecord(m);
  bool ok = SaveScreenPng(out);
  ResetWindowSystem();
  StopScreen();
  Art = DemoArt{};
  if (!ok) {
    std::fprintf(stderr, "zqtool screen: cannot write %s\n", out);
    return 1;
  }
  std::printf("wrote %s\n", out);
  return 0;
}
