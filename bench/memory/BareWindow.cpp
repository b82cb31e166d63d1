// A window with one full-screen texture, presented every frame for a while and nothing else:
// what the game's window costs before the game, next to which bench/measure-memory reads the
// game's resident memory. The window and renderer are made as the game's window makes them
// (an accelerated renderer with render targets, else the software one; vsync on).
// Usage: bare_window WIDTH HEIGHT SECONDS. Exit status 1 when the window cannot be made.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT SECONDS\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  if (width <= 0 || height <= 0 || seconds <= 0) {
    std::fprintf(stderr, "bare_window: the size and the time must be positive\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL video");
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_SHOWN);
  if (window == nullptr) return Fail("cannot open a window");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return Fail("cannot create a renderer");

  int pixelWidth = width;
  int pixelHeight = height;
  SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pixelWidth, pixelHeight);
  if (texture == nullptr) return Fail("cannot create the texture");
  {
    // A gradient, uploaded once; the CPU copy goes at the end of this block.
    std::vector<Uint32> pixels(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight));
    for (int y = 0; y < pixelHeight; ++y) {
      for (int x = 0; x < pixelWidth; ++x) {
        const Uint32 r = static_cast<Uint32>(255 * x / pixelWidth);
        const Uint32 g = static_cast<Uint32>(255 * y / pixelHeight);
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth) + static_cast<std::size_t>(x)] =
            0xFF000000u | (0x80u << 16) | (g << 8) | r;
      }
    }
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), pixelWidth * 4) != 0) return Fail("cannot fill the texture");
  }

  const Uint64 end = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
  bool running = true;
  while (running && SDL_GetPerformanceCounter() < end) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Delay(1);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
