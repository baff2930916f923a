#include "platform/sdl/GlProbe.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace cf {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

bool isGl(const SDL_RendererInfo& info) { return info.name && std::strncmp(info.name, "opengl", 6) == 0; }
}  // namespace

std::string rendererDevice(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {};
    if (!isGl(info)) return info.name ? info.name : "";
    // The GL renderers leave their context current on this thread.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool drawsInSoftware(SDL_Renderer* renderer, const std::string& device) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    std::string lower = device;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

namespace {

// The child's side: one line, "1 DEVICE" for a GPU, "0 DEVICE" otherwise.
[[noreturn]] void answer(int out) {
    std::string line = "0 ";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (r) {
            const std::string device = rendererDevice(r);
            line = (drawsInSoftware(r, device) ? "0 " : "1 ") + device;
        }
    }
    ssize_t written = write(out, line.data(), line.size());
    (void)written;
    // Nothing of the parent's (buffers, exit handlers) may run twice.
    _exit(0);
}

}  // namespace

bool acceleratedRendererUsesGpu(std::string& device) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        answer(pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::string reply;
    // A driver that hangs must not hold the game up: give it five seconds.
    pollfd in{pipeEnds[0], POLLIN, 0};
    char buffer[256];
    bool ended = false;  // the child closed its end: it answered or died
    while (poll(&in, 1, 5000) > 0) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        reply.append(buffer, size_t(n));
    }
    close(pipeEnds[0]);
    if (!ended) {
        kill(child, SIGKILL);
        reply.clear();
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (reply.size() < 2) return false;
    device = reply.substr(2);
    return reply[0] == '1';
}

}  // namespace cf
