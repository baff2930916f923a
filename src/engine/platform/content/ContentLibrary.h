#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/content/ObjectEntry.h"

namespace cf {

class AnimatorController;

// Everything one load read from the content folder besides the scene file:
// the templates, controllers and data records that the scene and its
// templates name, all checked. It is filled on the loading thread and only
// read afterwards; template copies made during play keep it alive.
struct ContentLibrary {
    std::filesystem::path dir;
    std::shared_ptr<const ComponentRegistry> registry;
    std::map<std::string, std::unique_ptr<TemplateData>> templates;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> records;
};

}  // namespace cf
