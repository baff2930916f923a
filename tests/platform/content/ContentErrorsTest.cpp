// Broken content: each case is a small content folder and the one line the
// launch must stop with.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "../store/TempDir.h"
#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentScenes.h"

using namespace cf;
using namespace cf::test;
using namespace cf::test::content;

namespace {

// Writes small content folders into a temporary directory, loads them through ContentScenes and
// checks the error that stops the load. Most cases are rows of kBroken: writeContent puts a row's
// files on disk, loadError opens and prepares the scene, and the text of the ContentError must
// equal the row's line. The tests after the table look at what a row cannot show: what an Engine
// keeps, logs and returns as exit status after a failure, and how very deep or very large files
// are stopped. This list serves the cases that bring no scenes.json of their own.
const char* kSceneList = R"({"scenes": [{"name": "S", "file": "scenes/S.json"}]})";

// A scene of one object "A" holding the given components (JSON text).
std::string sceneWith(const std::string& components) {
    // The text goes in as it is, so a caller can pass a broken component. The object is always
    // /objects/0 and its first component /objects/0/components/0, the place that many expected
    // lines start with.
    return R"({"objects": [{"name": "A", "components": [)" + components + "]}]}";
}

// The start of a PNG file: signature and header chunk, for the size alone.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length 8 is given because the text holds zero bytes, at which a plain C string would
    // end. The first four bytes are the chunk length, 13, highest byte first.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers highest byte first, so the shift runs down from 24: 60000 (0xEA60)
    // becomes 00 00 EA 60.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xff);
    // Bit depth 8, colour type 6 (RGBA), then the compression, filter and interlace bytes. With
    // width and height that is 4 + 4 + 5 = 13 bytes, as the chunk length says. No checksum or
    // pixels follow.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// `levels` objects, each the only child of the one before.
std::string nestedObjects(int levels) {
    // All openings come first, then as many closings; the innermost object has an empty children
    // array. Each object costs two levels of JSON nesting, itself and its array. The text is built
    // in a loop, so the depth costs this test no recursion.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "A", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// templates/T0.json .. T<n-1>.json, each placing the one before four
// times; the scene places the last one.
using Files = std::map<std::string, std::string>;
// Tk builds 1 + 4 * (objects of the template before it), that is (4^(k+1) - 1) / 3: T0 gives 1, T1
// gives 5, T2 gives 21. T8 gives 87381, still under the limit of 100000, and T9 gives 349525,
// which is why the 14 template case is stopped at T9. The files stay tiny while the count
// explodes, so the limit has to act on the count and not on file size. n must be at least 1, since
// the scene places T<n-1>.
Files multiplyingTemplates(int n) {
    Files files{{"templates/T0.json", R"({"object": {"name": "T"}})"}};
    for (int k = 1; k < n; ++k) {
        const std::string placed = R"({"template": "templates/T)" + std::to_string(k - 1) + R"(.json"})";
        files["templates/T" + std::to_string(k) + ".json"] =
            R"({"object": {"name": "T", "children": [)" + placed + "," + placed + "," + placed + "," + placed + "]}}";
    }
    files["scenes/S.json"] = R"({"objects": [{"template": "templates/T)" + std::to_string(n - 1) + R"(.json"}]})";
    return files;
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct BrokenCase {
    const char* name;
    Files files;  // besides scenes.json, unless the case gives its own
    std::string line;
};
// GoogleTest finds this by its name and parameter types and prints the case's name in place of the
// bytes of the whole struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Files come by value because the scene list may be added to them. A second call on the same
// folder replaces the files it names and leaves the others, which the deep nesting test relies on.
void writeContent(const std::filesystem::path& dir, Files files) {
    // try_emplace does nothing when the key is there, so a case that brings its own scenes.json
    // keeps it.
    files.try_emplace("scenes.json", kSceneList);
    for (auto& [path, text] : files) {
        // Paths such as "scenes/S.json" need their folder first, as opening a file for writing
        // does not create one.
        std::filesystem::create_directories((dir / path).parent_path());
        writeBytes(dir / path, text);
    }
}

// The line the load stops with, or "" when it loads.
std::string loadError(const std::filesystem::path& dir, const std::string& scene = "S") {
    // Both steps sit in the try because either can fail: a bad scene list or a bad scene both end
    // up as a line here. Only ContentError is caught, so an exception of another type leaves the
    // function and fails the test. Nothing is built; there is no Engine here.
    try {
        auto scenes = ContentScenes::open(dir, testRegistry());
        std::atomic<float> progress{0};
        scenes->prepare(scene, progress);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

const std::vector<BrokenCase> kBroken = {
    {"UnknownComponentType",
     {{"scenes/S.json", sceneWith(R"({"type": "Nope"})")}},
     R"(scenes/S.json: /objects/0/components/0/type: component of object "A": expected a known component type, found "Nope")"},
    {"UnknownField",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "cuont": 1})")}},
     R"(scenes/S.json: /objects/0/components/0/cuont: field "cuont" of Probe: expected a known field, found an unknown one)"},
    {"UnknownFieldInsideARecord",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "pattern": {"a": true, "z": 1}})")}},
     R"(scenes/S.json: /objects/0/components/0/pattern/z: field "z" of Probe: expected a known field, found an unknown one)"},
    {"WrongType",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "speed": "fast"})")}},
     R"(scenes/S.json: /objects/0/components/0/speed: field "speed" of Probe: expected a number, found "fast")"},
    {"IntegerFieldTakesNoFraction",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "count": 1.5})")}},
     R"(scenes/S.json: /objects/0/components/0/count: field "count" of Probe: expected an integer, found 1.5)"},
    {"BadColour",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "palette": ["#112233", "red"]})")}},
     R"(scenes/S.json: /objects/0/components/0/palette/1: field "palette" of Probe: expected a colour "#RRGGBB" or "#RRGGBBAA", found "red")"},
    {"FixedArrayOfTheWrongSize",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "triple": [1, 2]})")}},
     R"(scenes/S.json: /objects/0/components/0/triple: field "triple" of Probe: expected an array of 3 entries, found 2 entries)"},
    {"ArgumentOfNoKind",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "actions": [{"method": "Bump", "arg": [1]}]})")}},
     R"(scenes/S.json: /objects/0/components/0/actions/0/arg: field "arg" of Probe: expected an integer, a number, a string, true or false, or null, found [1])"},
    {"DanglingObjectReference",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "title": "A/Nope"})")}},
     R"(scenes/S.json: /objects/0/components/0/title: field "title" of Probe: expected the path of an object in this file, found "A/Nope")"},
    {"ComponentReferenceToAnObjectWithout",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "titleLabel": "A"})")}},
     R"(scenes/S.json: /objects/0/components/0/titleLabel: field "titleLabel" of Probe: expected an object with a Label, found "A", which has Probe)"},
    {"MissingAsset",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "icon": "images/none.png"})")}},
     R"(scenes/S.json: /objects/0/components/0/icon: field "icon" of Probe: expected an existing file in the content folder, found "images/none.png")"},
    {"AssetOutsideTheContentFolder",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "icon": "../scenes.json"})")}},
     R"(scenes/S.json: /objects/0/components/0/icon: field "icon" of Probe: expected a path inside the content folder, found "../scenes.json")"},
    {"MissingClip",
     {{"scenes/S.json", sceneWith(R"({"type": "AudioSource", "clip": "audio/none.ogg"})")}},
     R"(scenes/S.json: /objects/0/components/0/clip: field "clip" of AudioSource: expected an existing file in the content folder, found "audio/none.ogg")"},
    {"ClipWhoseHeaderCannotBeRead",
     {{"scenes/S.json", sceneWith(R"({"type": "AudioSource", "clip": "audio/song.ogg"})")},
      {"audio/song.ogg", "ID3 not a clip at all"}},
     R"(scenes/S.json: /objects/0/components/0/clip: field "clip" of AudioSource: expected an Ogg Vorbis or WAV clip, found "audio/song.ogg" (not a WAV or Ogg Vorbis clip))"},
    {"MissingController",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "anim": "anim/none.json"})")}},
     R"(scenes/S.json: /objects/0/components/0/anim: field "anim" of Probe: expected an existing controller file, found "anim/none.json")"},
    {"MissingTemplateInAField",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "prefab": "templates/None.json"})")}},
     R"(scenes/S.json: /objects/0/components/0/prefab: field "prefab" of Probe: expected an existing template file, found "templates/None.json")"},
    {"MissingTemplatePlaced",
     {{"scenes/S.json", R"({"objects": [{"template": "templates/None.json"}]})"}},
     R"(scenes/S.json: /objects/0/template: template placement: expected an existing template file, found "templates/None.json")"},
    {"TemplateThatContainsItself",
     {{"scenes/S.json", R"({"objects": [{"template": "templates/T.json"}]})"},
      {"templates/T.json", R"({"object": {"name": "T", "children": [{"template": "templates/T.json"}]}})"}},
     R"(templates/T.json: /object/children/0/template: template placement: expected a template that does not contain itself, found "templates/T.json")"},
    {"ProblemInsideATemplateNamesTheTemplate",
     {{"scenes/S.json", R"({"objects": [{"template": "templates/T.json"}]})"},
      {"templates/T.json", R"({"object": {"name": "T", "components": [{"type": "Probe", "speed": "x"}]}})"}},
     R"(templates/T.json: /object/components/0/speed: field "speed" of Probe: expected a number, found "x")"},
    {"TemplateReferenceLeavesTheTemplate",
     {{"scenes/S.json", R"({"objects": [{"name": "Outside"}, {"template": "templates/T.json"}]})"},
      {"templates/T.json", R"({"object": {"name": "T", "components": [{"type": "Probe", "title": "Outside"}]}})"}},
     R"(templates/T.json: /object/components/0/title: field "title" of Probe: expected the path of an object in this file, found "Outside")"},
    {"TemplateFileWithoutItsObject",
     {{"scenes/S.json", R"({"objects": [{"template": "templates/T.json"}]})"},
      {"templates/T.json", R"({"obj": {"name": "T"}})"}},
     R"(templates/T.json: /obj: key "obj" of template file: expected object, found an unknown key)"},
    {"PlacementWithComponents",
     {{"scenes/S.json", R"({"objects": [{"template": "templates/T.json", "components": []}]})"},
      {"templates/T.json", R"({"object": {"name": "T"}})"}},
     R"(scenes/S.json: /objects/0/components: key "components" of template placement: expected template, name, active or rect, found an unknown key)"},
    {"ProblemInADataFileNamesTheDataFile",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "patterns": ["patterns/p.json"]})")},
      {"patterns/p.json", R"({"a": 1})"}},
     R"(patterns/p.json: /a: field "a" of Probe: expected true or false, found 1)"},
    {"DataFileThatIsNotAnObject",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "pattern": "patterns/p.json"})")}, {"patterns/p.json", "[]"}},
     R"(patterns/p.json: data file: expected a JSON object, found [])"},
    {"BadJsonSyntax",
     {{"scenes/S.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
     R"(scenes/S.json: /objects/0: line 2, column 16: bad JSON: syntax error while parsing object key - unexpected '}'; expected string literal)"},
    {"SceneFileThatIsNotAnObject",
     {{"scenes/S.json", "[1]"}},
     R"(scenes/S.json: scene file: expected a JSON object, found [1])"},
    {"ObjectWithoutAName",
     {{"scenes/S.json", R"({"objects": [{"tag": "x"}]})"}},
     R"(scenes/S.json: /objects/0: object: expected a "name" string, found none)"},
    {"UnknownObjectKey",
     {{"scenes/S.json", R"({"objects": [{"name": "A", "colour": 1}]})"}},
     R"(scenes/S.json: /objects/0/colour: key "colour" of object "A": expected name, tag, active, rect, components, children or template, found an unknown key)"},
    {"BadRect",
     {{"scenes/S.json", R"({"objects": [{"name": "A", "rect": {"pos": [1]}}]})"}},
     R"(scenes/S.json: /objects/0/rect/pos: field "pos" of rect: expected [x, y], found [1])"},
    {"SceneListNamesAMissingFile",
     {{"scenes.json", R"({"scenes": [{"name": "S", "file": "scenes/Missing.json"}]})"}},
     R"(scenes.json: /scenes/0/file: scene "S": expected an existing scene file, found "scenes/Missing.json")"},
    {"NumberTooLargeForADouble",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "speed": 1e400})")}},
     R"(scenes/S.json: /objects/0/components/0/speed: line 1, column 70: bad JSON: number overflow parsing '1e400')"},
    {"ImageTooLargeToDecode",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "icon": "images/big.png"})")},
      {"images/big.png", pngHeader(60000, 60000) + std::string(64, '\0')}},
     R"(scenes/S.json: /objects/0/components/0/icon: field "icon" of Probe: expected a PNG image of at most 4096x4096 pixels, found "images/big.png", an image of 60000x60000 pixels)"},
    {"ImageThatIsNotAPng",
     {{"scenes/S.json", sceneWith(R"({"type": "Probe", "icon": "images/a.png"})")},
      {"images/a.png", "GIF89a and so on, long enough for a header"}},
     R"(scenes/S.json: /objects/0/components/0/icon: field "icon" of Probe: expected a PNG image of at most 4096x4096 pixels, found "images/a.png", a file that is not a PNG image)"},
    {"ObjectsNestedTooDeep",
     {{"scenes/S.json", R"({"objects": [)" + nestedObjects(101) + "]}"}},
     R"(scenes/S.json: /objects/0: object "A": expected at most 100 levels of objects below it, templates included, found more)"},
    {"TemplatesThatMultiplyEachOther", multiplyingTemplates(14),
     R"(templates/T9.json: /object: object "T": expected at most 100000 objects built from it, templates included, found more)"},
    {"SceneOfTooManyObjects",
     [] {
         // Nine templates end at T8, which passes the limit by itself with 87381 objects. Only the
         // two placements together break it, 2 * 87381 = 174762, so the error belongs to the scene
         // file and its /objects and not to a template.
         Files files = multiplyingTemplates(9);
         // Replaces the scene that multiplyingTemplates wrote, which places T8 once and would stay
         // under the limit.
         files["scenes/S.json"] =
             R"({"objects": [{"template": "templates/T8.json"}, {"template": "templates/T8.json"}]})";
         return files;
     }(),
     R"(scenes/S.json: /objects: scene file: expected at most 100000 objects built, templates included, found 174762)"},
    // Found by fuzzing: a key's line break once split the line in two.
    {"KeyWithALineBreak",
     {{"scenes/S.json", R"({"objects": [{"name": "A", "compon\nts": []}]})"}},
     R"(scenes/S.json: /objects/0/compon\x0Ats: key "compon\x0Ats" of object "A": expected name, tag, active, rect, components, children or template, found an unknown key)"},
    {"SceneListNamesASceneTwice",
     {{"scenes.json",
       R"({"scenes": [{"name": "S", "file": "scenes/S.json"}, {"name": "S", "file": "scenes/S.json"}]})"},
      {"scenes/S.json", "{}"}},
     R"(scenes.json: /scenes/1/name: scene entry: expected a name not used before, found "S")"},
};

// Holds no state of its own; the class gives the parameterised test its name and its parameter
// type.
class BrokenContent : public testing::TestWithParam<BrokenCase> {};

}  // namespace

TEST_P(BrokenContent, StopsWithOneLine) {
    TempDir dir;
    writeContent(dir.path(), GetParam().files);
    // A broken case that loads after all gives "", which matches no line in the table, so it fails
    // as well.
    EXPECT_EQ(loadError(dir.path()), GetParam().line);
}

// Without this function the cases would be numbered; with it a failure reads
// Cases/BrokenContent.StopsWithOneLine/BadRect and can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContent, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& i) { return std::string(i.param.name); });

TEST(BrokenContentScene, UnknownSceneName) {
    TempDir dir;
    // An empty object is a valid scene file, so the unknown name is the only thing left to
    // complain about.
    writeContent(dir.path(), {{"scenes/S.json", "{}"}});
    EXPECT_EQ(loadError(dir.path(), "Other"),
              R"(scenes.json: /scenes: scene list: expected a scene named "Other", found only S)");
}

// The problem sits after objects that are fine: none of them may be built.
TEST(BrokenContentScene, LeavesNoPartialSceneAndExitStatusTwo) {
    TempDir dir;
    writeContent(dir.path(), {{"scenes/S.json", R"({"objects": [
        {"name": "Fine", "components": [{"type": "Label", "text": "ok"}]},
        {"name": "A", "components": [{"type": "Probe", "title": "Nowhere"}]}]})"}});
    Engine e;
    // Opening succeeds, because the scene list is good; the fault in the scene comes out only at
    // the load below. Unlike loadError, the engine does not pass the exception on: it asks to
    // quit, sets the exit status and logs the line.
    e.setScenes(ContentScenes::open(dir.path(), testRegistry()));
    e.loadSceneNow("S");
    EXPECT_TRUE(e.quitRequested());
    EXPECT_EQ(e.exitStatus(), 2);
    EXPECT_TRUE(e.allObjects().empty());
    // Stops the test here if the log is empty, since back() on an empty container is undefined.
    ASSERT_FALSE(e.logLines().empty());
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the place: the second object, index 1, and not the good one before it.
    EXPECT_EQ(e.logLines().back().rfind("scenes/S.json: /objects/1/components/0/title: ", 0), 0u);
}

TEST(BrokenContentScene, BackgroundLoadOfABrokenSceneKeepsTheOldOneUntilItFails) {
    TempDir dir;
    // Brings its own scene list, since the default one names only S and this test needs a good
    // scene to be in first.
    writeContent(dir.path(), {{"scenes.json", R"({"scenes": [{"name": "Good", "file": "scenes/Good.json"},
                                                              {"name": "S", "file": "scenes/S.json"}]})"},
                              {"scenes/Good.json", R"({"objects": [{"name": "Kept"}]})"},
                              {"scenes/S.json", sceneWith(R"({"type": "Probe", "speed": "x"})")}});
    Engine e;
    // Set before the load starts, so that the single frame below is enough to bring the failure
    // out and the test does not depend on thread timing.
    e.deterministicLoads = true;
    e.setScenes(ContentScenes::open(dir.path(), testRegistry()));
    e.loadSceneNow("Good");
    e.loadSceneAsync("S");
    e.frame(1.0 / 60);
    EXPECT_EQ(e.exitStatus(), 2);
    // The failed load asks for exit status 2 yet leaves the running scene in place: its name and
    // its object are both still there.
    EXPECT_EQ(e.sceneName(), "Good");
    EXPECT_NE(e.findByPath("Kept"), nullptr);
}

// Nesting that would cost a recursion per level stops at the reader, with the
// place it was found, however deep the file goes.
TEST(BrokenContentScene, DeepNestingStopsAtTheReader) {
    TempDir dir;
    // The template is written now but no scene places it yet, so the first load meets only the
    // 5000 nested arrays in S.json.
    writeContent(dir.path(),
                 {{"scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": )" +
                                        std::string(5000, '[') + std::string(5000, ']') + "}]}]}"},
                  {"templates/T.json", R"({"object": )" + nestedObjects(10000) + "}"}});
    // Column 577 follows from the limit of 512. Five levels are open before the value: the file,
    // objects, the object, components and the component. The first [ of the value stands at column
    // 70 and is level 6, so level 513, the first one too many, is at 70 + (513 - 6) = 577.
    const std::string line = loadError(dir.path());
    // Each array entered adds a /0 to the pointer, so the line is very long. Only its start and
    // its end are checked, and a failure prints 200 characters of it.
    EXPECT_EQ(line.rfind("scenes/S.json: /objects/0/components/0/speed/0/0/", 0), 0u) << line.substr(0, 200);
    EXPECT_NE(line.find(": line 1, column 577: nesting: expected at most 512 levels of arrays and objects, found more"),
              std::string::npos)
        << line.substr(line.size() - 200);

    // Replaces only S.json; templates/T.json is still there from the first call. Now the depth
    // comes from 10000 objects in a template, and the line must name that file.
    writeContent(dir.path(), {{"scenes/S.json", R"({"objects": [{"template": "templates/T.json"}]})"}});
    EXPECT_NE(loadError(dir.path()).find("templates/T.json: /object/children/0/children/0/"), std::string::npos);
}

TEST(BrokenContentScene, AFileOverSixteenMegabytesIsNotRead) {
    TempDir dir;
    // The JSON is valid, as spaces may stand between tokens, so size is the only reason to refuse
    // it. The text before the spaces has 14 characters and the brace after them is one more: 16 *
    // 1024 * 1024 + 15 = 16777231.
    writeContent(dir.path(), {{"scenes/S.json", R"({"objects": [])" + std::string(16 * 1024 * 1024, ' ') + "}"}});
    EXPECT_EQ(loadError(dir.path()), "scenes/S.json: expected a file of at most 16 MB, found 16777231 bytes");
}
