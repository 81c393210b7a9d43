// The yardstick for the window build's costs: a bare SDL2 program with a window, SDL's
// renderer (the software one under SDL_RENDER_DRIVER=software, as the game draws), the game's
// CJK font and one text, drawn at 60 frames a second. It prints when its first frame (which
// has content) was shown (wall-clock seconds, for the caller to subtract its launch time) and
// runs until it is sent SIGTERM/SIGINT or `--seconds N` have passed.
#include <SDL.h>
#include <SDL_ttf.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0.0;
    const char* fontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--font") == 0) fontPath = argv[i + 1];
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* font = TTF_OpenFont(fontPath, 40);
    if (!window || !renderer || !font) {
        std::fprintf(stderr, "bare_window: no window, renderer or font (%s): %s\n", fontPath, SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "点击开始游戏", SDL_Color{255, 255, 255, 255});
    SDL_Texture* text = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (!text) {
        std::fprintf(stderr, "bare_window: cannot draw the text: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_Rect at{(750 - surface->w) / 2, 640, surface->w, surface->h};
    SDL_FreeSurface(surface);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    const Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 next = start;
    const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
    long long frames = 0;
    while (!g_stop) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) g_stop = 1;
        SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, text, nullptr, &at);
        SDL_RenderPresent(renderer);
        if (frames++ == 0) {
            std::printf("bare_window: first frame with content shown at %.6f (renderer %s)\n", WallSeconds(), info.name);
            std::fflush(stdout);
        }
        if (seconds > 0 && (SDL_GetPerformanceCounter() - start) / freq >= seconds) break;
        next += frame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else next = now;
    }
    std::printf("bare_window: %lld frames\n", frames);
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
