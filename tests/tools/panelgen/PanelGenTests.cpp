/*
 * Exercises the generator that turns a panel's JSON template into a C++ components class, and the
 * command line around it. The generator cases pass JSON text to GeneratePanelComponents and judge
 * the returned class name, header and error, with refusals held in a table that one parameterised
 * test walks. The last test runs RunPanelGenCommand on real files in a temporary folder, where
 * write has to come before a check can succeed. It reads exit statuses: 0 for success, 1 for a
 * missing template, missing header or drift, 2 for too few arguments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "tools/panelgen/PanelComponentsGenerator.h"
#include "tools/panelgen/PanelGenCommand.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string, so a wrong path shows up as a text
  // mismatch and not as an I/O error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The checked-in components class of the example panel is exactly what its template gives, so
// code and data cannot drift apart.
TEST(PanelGen, ExamplePanelComponentsMatchItsTemplate) {
  const fs::path source = NOTESWIPE_SOURCE_DIR;
  const auto result = Tools::GeneratePanelComponents(ReadFile(source / "tests/ui/panels/ExampleNoticePanel.json"));
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.className, "ExampleNoticePanelComponents");
  // The comparison is byte for byte on binary reads, so line endings and the final newline count.
  // A change to the template or to the generator's output needs the header written again.
  EXPECT_EQ(result.header, ReadFile(source / "tests/ui/panels/ExampleNoticePanelComponents.h"));
}

TEST(PanelGen, MembersFollowTheNamingAndBindingRules) {
  const auto result = Tools::GeneratePanelComponents(R"({"root": {"name": "Shop",
    "components": [{"type": "UIPanelScriptNameSet", "fields": {"scriptName": "ShopPanel"}}],
    "children": [
      {"name": "Group", "components": [{"type": "RectTransform"}], "children": [
        {"name": "buyBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Mail", "components": [{"type": "InputField"}, {"type": "Text"}]}]},
      {"name": "Decor", "components": [{"type": "UIPanelIgnoreComponent"}, {"type": "Image"}],
       "children": [{"name": "Inner", "components": [{"type": "Text"}]}]},
      {"name": "Plain"}]}})");
  ASSERT_EQ(result.error, "");
  // The name comes from scriptName, ShopPanel plus Components; the root's own name, Shop, would
  // have given ShopComponents.
  EXPECT_EQ(result.className, "ShopPanelComponents");
  const std::string& h = result.header;
  EXPECT_TRUE(Contains(h, "class ShopPanelComponents : public Nubo::UIPanel, public Nubo::IUIPanelComponents"));
  EXPECT_TRUE(Contains(h, "  Engine::Handle<Engine::Button> buyBtnBtn;\n"));
  // The button is bound at once, because BindButtonEvent follows directly and needs the handle.
  // Other widgets get an accessor that binds on first use. Paths start below the root:
  // Group/buyBtn, without Shop.
  EXPECT_TRUE(Contains(h, "    buyBtnBtn = BindPath<Engine::Button>(\"Group/buyBtn\");\n    BindButtonEvent();"));
  EXPECT_TRUE(Contains(h, "Engine::Image* buyBtnImg() { return LazyBind(_buyBtnImg, \"Group/buyBtn\"); }"));
  // The accessor keeps the object's spelling while its backing field starts in lower case: Group
  // gives GroupRect() and _groupRect.
  EXPECT_TRUE(Contains(h, "Engine::RectTransform* GroupRect() { return LazyBind(_groupRect, \"Group\"); }"));
  EXPECT_TRUE(Contains(h, "Engine::Text* MailText() { return LazyBind(_mailText, \"Group/Mail\"); }"));
  EXPECT_TRUE(Contains(h, "Engine::InputField* MailInput() { return LazyBind(_mailInput, \"Group/Mail\"); }"));
  EXPECT_TRUE(Contains(h, "#include \"platform/ui/InputField.h\""));
  EXPECT_FALSE(Contains(h, "buyBtnRect")) << "a rectangle member only for objects without other widgets";
  EXPECT_FALSE(Contains(h, "Decor")) << "ignored with its subtree";
  EXPECT_FALSE(Contains(h, "Inner"));
  EXPECT_FALSE(Contains(h, "Plain")) << "no component, no member";
  // The template lists Mail's InputField before its Text, so this order cannot come from the
  // template.
  EXPECT_LT(h.find("MailText()"), h.find("MailInput()")) << "members of one object in the rule table's order";
}

struct Refusal {
  // Becomes the test's name suffix, so it must be unique and hold letters, digits or underscores.
  const char* what;
  const char* json;
  // A part of the expected error, not the whole text.
  const char* message;
};

class PanelGenRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PanelGenRefusal, NamesWhatIsWrong) {
  const auto result = Tools::GeneratePanelComponents(GetParam().json);
  // A refusal leaves the header empty, so a caller cannot mistake half a class for a result.
  EXPECT_EQ(result.header, "");
  EXPECT_TRUE(Contains(result.error, GetParam().message)) << result.error;
}

// SameMemberTwice works because a member is named after its own object, not its path: A/Icon and
// Icon both give IconImg.
INSTANTIATE_TEST_SUITE_P(
    PanelGen, PanelGenRefusal,
    ::testing::Values(
        Refusal{"NotATemplate", R"({"objects": []})", "not a template"},
        Refusal{"BrokenJson", R"({"root": )", "not a template"},
        Refusal{"SameMemberTwice",
                R"({"root": {"name": "P", "children": [{"name": "A", "children": [{"name": "Icon",
                  "components": [{"type": "Image"}]}]}, {"name": "Icon", "components": [{"type": "Image"}]}]}})",
                "two widgets give the member IconImg: 'A/Icon' and 'Icon'"},
        Refusal{"NameWithSpace", R"({"root": {"name": "P", "children": [{"name": "Ok Button",
                  "components": [{"type": "Button"}]}]}})",
                "'Ok Button': the object's name is not a C++ identifier"},
        Refusal{"BadClassName", R"({"root": {"name": "3Panel"}})", "is not a C++ identifier"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PanelGen, CommandWritesOnceAndChecksForDrift) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("noteswipe-panelgen-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path templateFile = folder / "Tip.json";
  const fs::path header = folder / "TipPanelComponents.h";
  // The temporary stream closes at the end of the statement, so the command reads a complete file.
  std::ofstream(templateFile) << R"({"root": {"name": "TipPanel", "children": [{"name": "Close",
      "components": [{"type": "Button"}]}]}})";
  EXPECT_EQ(Tools::RunPanelGenCommand({"check", templateFile.string(), header.string()}), 1) << "no header yet";
  EXPECT_EQ(Tools::RunPanelGenCommand({"write", templateFile.string(), header.string()}), 0);
  EXPECT_TRUE(Contains(ReadFile(header), "Engine::Handle<Engine::Button> CloseBtn;"));
  EXPECT_EQ(Tools::RunPanelGenCommand({"check", templateFile.string(), header.string()}), 0);
  // Appending keeps the generated text and adds one line, which is already enough for check to
  // report drift.
  std::ofstream(header, std::ios::app) << "// edited\n";
  EXPECT_EQ(Tools::RunPanelGenCommand({"check", templateFile.string(), header.string()}), 1);
  EXPECT_EQ(Tools::RunPanelGenCommand({"write", (folder / "Missing.json").string(), header.string()}), 1);
  EXPECT_EQ(Tools::RunPanelGenCommand({"write", templateFile.string()}), 2);
  EXPECT_FALSE(fs::exists(folder / "TipPanelComponents.h.tmp"));
  fs::remove_all(folder);
}

}  // namespace
