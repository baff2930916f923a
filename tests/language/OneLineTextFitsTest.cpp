// A one-line label of the content holds each of its texts, in every
// language, within its own width: a longer Italian word otherwise runs over
// its card or into the next cell.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/JsonFile.h"
#include "platform/sdl/TextCache.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Measured at this many pixels a layout unit, so rounding the font's size
// costs next to nothing.
constexpr float kPixelsPerUnit = 4;

// The width and font size are in layout units, not pixels. collect() fills the fields by position,
// so their order matters there.
struct OneLineLabel {
    std::string where;
    float width = 0;
    float fontSize = 16;
    bool bold = false;
    std::vector<std::string> texts;
};

// Gives the first component of that type, or null when there is none. The pointer leads into the
// given JSON and is good only as long as that lives.
const json* componentOf(const json& obj, const char* type) {
    auto cs = obj.find("components");
    if (cs == obj.end() || !cs->is_array()) return nullptr;
    for (const json& c : *cs)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The label's width when it does not stretch with its parent; 0 otherwise.
float fixedWidth(const json& obj) {
    auto r = obj.find("rect");
    if (r == obj.end()) return 0;
    // A missing anchor counts as the centre. Only the horizontal part is compared: 0 to 1 across
    // stretches with the parent and gives 0, while stretching in height alone does not matter.
    const json min = r->value("anchorMin", json::array({0.5, 0.5}));
    const json max = r->value("anchorMax", json::array({0.5, 0.5}));
    if (min[0] != max[0]) return 0;
    auto size = r->find("size");
    return size == r->end() ? 0 : size->at(0).get<float>();
}

// Walks the object and then its children, adding each name to the path that a failure will show.
void collect(const json& obj, const std::string& where, std::vector<OneLineLabel>& out) {
    if (!obj.is_object()) return;
    const std::string here = where + "/" + obj.value("name", "?");
    // A label wraps unless it says otherwise, so only an explicit "wrap": false makes it a
    // one-line label.
    if (const json* label = componentOf(obj, "Label"); label && !label->value("wrap", true)) {
        OneLineLabel l{here, fixedWidth(obj), label->value("fontSize", 16.f), label->value("bold", false), {}};
        if (label->contains("text")) l.texts.push_back(label->at("text").get<std::string>());
        if (const json* t = componentOf(obj, "textTranslator"); t && t->contains("stringTesto"))
            for (const json& s : t->at("stringTesto")) l.texts.push_back(s.get<std::string>());
        // Labels without a fixed width are left out, as there is nothing to measure against; their
        // children are still visited.
        if (l.width > 0) out.push_back(l);
    }
    if (auto ch = obj.find("children"); ch != obj.end() && ch->is_array())
        for (const json& c : *ch) collect(c, here, out);
}

std::vector<OneLineLabel> contentLabels(const fs::path& root) {
    std::vector<OneLineLabel> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = fs::relative(e.path(), root).string();
        auto doc = cf::readJsonFile(e.path(), name);
        // A file may hold a single object, a list of them, or neither; the last adds nothing.
        if (auto o = doc->find("object"); o != doc->end()) collect(*o, name, out);
        if (auto objs = doc->find("objects"); objs != doc->end() && objs->is_array())
            for (const json& o : *objs) collect(o, name, out);
    }
    return out;
}

}  // namespace

TEST(OneLineText, EveryTranslationFitsItsLabel) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const auto labels = contentLabels(CUBEFILL_SOURCE_CONTENT);
    // With no labels found, the loop would pass without measuring anything.
    ASSERT_FALSE(labels.empty());
    for (const OneLineLabel& l : labels) {
        // A font size of 16 is opened at 64 pixels, and the measured width is divided by 4 again
        // below: 400 pixels just fit a label 100 units wide.
        TTF_Font* font =
            TTF_OpenFont(l.bold ? cf::kFontBold : cf::kFontRegular, int(std::lround(l.fontSize * kPixelsPerUnit)));
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (const std::string& text : l.texts) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, text.c_str(), &w, &h);
            EXPECT_LE(float(w) / kPixelsPerUnit, l.width) << l.where << ": \"" << text << "\"";
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
