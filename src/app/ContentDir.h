#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace cf {

// The program file of this process (what it was started from, links
// followed); empty when the system does not say.
std::filesystem::path runningProgram();

// Where the content lies for a program at `program`, relative to it: the
// installed tree's share/cubefill/content beside bin/, else a content
// folder next to the program (the build tree). Nothing when neither holds a
// scene list; `looked` then names the folders tried.
std::optional<std::filesystem::path> contentBeside(const std::filesystem::path& program, std::string& looked);

}  // namespace cf
