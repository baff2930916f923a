#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace cf {

class Engine;

// The launch's state as one JSON document, for scenario scripts, tests and
// bug reports:
//   {"frame": 301, "time": 5.01, "unscaledTime": 5.01, "timeScale": 1,
//    "scene": "Game", "screen": [540, 960],
//    "store": {"ints": {...}, "strings": {...}},
//    "objects": [{"id": 17, "path": "Canvas/Pad/Cell0", "name": "Cell0", "tag": "",
//                 "activeSelf": true, "active": true, "kept": false,
//                 "position": [120.0, 300.0],   screen pixels, origin bottom left
//                 "rect": {...},                as content files write it
//                 "text": "LV 1",               where the object has a Label
//                 "color": "#FFAA00FF",         where it has an Image
//                 "components": [{"type": "gameManager", "fields": {...}}]}]}
// Every object is listed, kept ones first, in hierarchy order, with its
// instance number as "id"; fields are written by FieldWriter, references as
// {"id": 17, "path": "Canvas/Field/Cube"} so that copies of one template,
// which share a path, stay apart.
nlohmann::json dumpState(Engine& engine);

// Writes dumpState() to a file, indented; false with a reason on failure.
bool writeDump(Engine& engine, const std::string& path, std::string& error);

}  // namespace cf
