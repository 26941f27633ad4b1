// content/scenes/FORMAT.md lists every type a scene may name as the program's --describe-types
// prints it from the type registry: a type, field or operation added, renamed or dropped without
// running tools/describe-types fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/run/RunTestSupport.h"
#include "game/GameRegistration.h"

namespace {

const std::string kBegin = "<!-- types: made by tools/describe-types; do not edit by hand -->\n";
const std::string kEnd = "<!-- types end -->";

// The part of the format's text between its two marker lines; "<no markers>" without them.
std::string ListedTypes() {
    std::ifstream in(std::filesystem::path(PT_CONTENT_DIR) / "scenes/FORMAT.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string format = text.str();
    const size_t begin = format.find(kBegin);
    const size_t end = format.find(kEnd, begin == std::string::npos ? 0 : begin);
    if (begin == std::string::npos || end == std::string::npos) return "<no markers>";
    return format.substr(begin + kBegin.size(), end - begin - kBegin.size());
}

}  // namespace

TEST(SceneFormat, TheListOfTypesIsTheRegistrysOwn) {
    run_test::TempDir dir;
    const auto printed = run_test::RunProgram(dir.path, "--describe-types");
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(ListedTypes(), printed.out)
        << "content/scenes/FORMAT.md is stale: run tools/describe-types";
}

TEST(SceneFormat, TheDescriptionNamesEachTypesFieldsCallsAndArguments) {
    game::RegisterGameComponents();
    const std::string text = engine::TypeRegistry::Get().Describe();
    // Components come before data assets; a required field and an argument are marked.
    const size_t components = text.find("### Components\n");
    const size_t assets = text.find("### Data assets\n");
    ASSERT_NE(components, std::string::npos);
    ASSERT_NE(assets, std::string::npos);
    EXPECT_LT(components, assets);
    for (const char* line :
         {"- `ElevenManager`: `elevenPoints`, `upgrades`; calls `ElevenManager.AddEleven` (an "
          "integer)\n",
          "`basePrice` (required)", "- `EventSystem`: no fields\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_GT(text.find("- `UpgradeSO`: "), assets) << "a data asset listed among components";
}
