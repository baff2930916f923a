#pragma once
#include <SDL.h>

#include <string>

namespace cf {

// What draws behind an SDL renderer: the GL driver's renderer string
// ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD Graphics 620")
// for the GL renderers, SDL's own name for the others; empty when unknown.
std::string rendererDevice(SDL_Renderer* renderer);

// True for a GL driver that draws on the CPU (llvmpipe, softpipe, swrast and
// the like), or SDL's own software renderer: the game's software canvas is
// faster and much smaller than either.
bool drawsInSoftware(SDL_Renderer* renderer, const std::string& device);

// Whether SDL's accelerated renderer would draw on a real GPU here. Asked in
// a child process before this one starts SDL's video, so that a software GL
// driver (most of the memory a window would take) never loads into the game.
// `device` receives what draws; false also when the question found no answer.
bool acceleratedRendererUsesGpu(std::string& device);

}  // namespace cf
