// The sdl backend: the screen in a real window (SDL2), scaled by a whole
// factor with nearest-neighbour sampling; mouse as stylus; the key mapping of
// platform/screen.h; SDL2 audio for platform/sound.h.
#pragma once

// The SDL video driver in use ("x11", "wayland", "offscreen" ...), or "" when
// the backend is not open.
const char* SdlVideoDriverName();
