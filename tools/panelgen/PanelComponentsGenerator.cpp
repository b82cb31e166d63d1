/*
 * Turns a panel template in JSON into the text of a C++ header whose class binds the panel's
 * widgets by path. GeneratePanelComponents parses the template, picks the class name and passes
 * the root's children to a Walker, which collects members with each parent before its children.
 * Write then prints that list, keeping its order within each section. Errors travel as text, and
 * the walker's error must be checked before its members are used, because a failed walk leaves a
 * partial list.
 */
#include "tools/panelgen/PanelComponentsGenerator.h"

#include <array>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tools {

namespace {

using nlohmann::json;

// Ties a component type in the template to the suffix of the member name, the C++ type and the
// header that the generated code needs.
struct WidgetKind {
  std::string_view componentType;
  std::string_view suffix;
  std::string_view cppType;
  std::string_view include;
};

// In member order for one object. The rectangle comes last and only when nothing else binds.
constexpr std::array<WidgetKind, 4> Kinds{{
    {"Button", "Btn", "Engine::Button", "platform/ui/Button.h"},
    {"Image", "Img", "Engine::Image", "platform/ui/Image.h"},
    {"Text", "Text", "Engine::Text", "platform/ui/Text.h"},
    {"InputField", "Input", "Engine::InputField", "platform/ui/InputField.h"},
}};
// Kept out of the table because it is a fallback: the walker uses it only for an object where no
// entry of Kinds matched.
constexpr WidgetKind RectKind{"RectTransform", "Rect", "Engine::RectTransform", "platform/ui/RectTransform.h"};

// The kind points into the constant tables above, and Write compares that address to tell buttons
// from the rest, so it must not point to a copy.
struct Member {
  const WidgetKind* kind;
  std::string name;   // OkBtnBtn
  std::string field;  // _okBtnImg (lazy kinds)
  std::string path;   // Back/OkBtn
};

// Accepts ASCII letters, digits and underscores, with no digit in front: "Btn1" passes, "1Btn" and
// an empty name do not.
bool IsIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

std::string FirstLower(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// Entries without a text type are skipped. Being a set, it counts two components of the same type
// on one object once, so they yield a single member.
std::set<std::string> ComponentTypes(const json& object) {
  std::set<std::string> types;
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return types;
  for (const json& component : *components) {
    if (component.is_object() && component.contains("type") && component["type"].is_string()) {
      types.insert(component["type"].get<std::string>());
    }
  }
  return types;
}

// Returns the first match, or null if there is none. The pointer refers into the given object and
// is valid only as long as that JSON lives.
const json* FindComponent(const json& object, std::string_view type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const json& component : *components) {
    if (component.is_object() && component.value("type", "") == type) return &component;
  }
  return nullptr;
}

// Gathers members over several Walk calls, sharing one name table, so clashes are found across the
// whole panel. The first error sticks and turns later calls into no-ops.
class Walker {
 public:
  std::vector<Member> members;
  std::string error;

  void Walk(const json& object, const std::string& parentPath) {
    if (!error.empty()) return;
    if (!object.is_object()) {
      error = "an object below '" + parentPath + "' is not a JSON object";
      return;
    }
    const std::set<std::string> types = ComponentTypes(object);
    // Leaves out the object with everything below it. This comes before the name check, so an
    // ignored object may have a name that is not an identifier.
    if (types.contains("UIPanelIgnoreComponent")) return;
    const std::string name = object.value("name", "");
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Applies even to objects that bind nothing themselves.
    if (!IsIdentifier(name)) {
      error = "'" + path + "': the object's name is not a C++ identifier, so it cannot name a member";
      return;
    }
    bool bound = false;
    // One object can give several members: "OkBtn" with Button and Image yields OkBtnBtn and
    // OkBtnImg, in table order.
    for (const WidgetKind& kind : Kinds) {
      if (!types.contains(std::string(kind.componentType))) continue;
      Add(kind, name, path);
      bound = true;
    }
    if (!bound && types.contains(std::string(RectKind.componentType))) Add(RectKind, name, path);
    if (const auto children = object.find("children"); children != object.end() && children->is_array()) {
      for (const json& child : *children) Walk(child, path);
    }
  }

 private:
  void Add(const WidgetKind& kind, const std::string& name, const std::string& path) {
    Member member{&kind, name + std::string(kind.suffix), "_" + FirstLower(name) + std::string(kind.suffix), path};
    // Uniqueness concerns the generated name, not the path: buttons at Back/Ok and Front/Ok would
    // both become OkBtn, so the second is refused.
    if (const auto seen = _paths.find(member.name); seen != _paths.end()) {
      error = "two widgets give the member " + member.name + ": '" + seen->second + "' and '" + path +
              "' (rename one, or mark one with UIPanelIgnoreComponent)";
      return;
    }
    _paths.emplace(member.name, path);
    members.push_back(std::move(member));
  }

  std::map<std::string, std::string> _paths;
};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Write(const std::string& panelClass, const std::string& className, const std::vector<Member>& members) {
  // The set removes repeats and sorts the lines, so the include block does not depend on widget
  // order.
  std::set<std::string> includes{"platform/engine/Handle.h", "ui/panels/IUIPanelComponents.h", "ui/panels/UIPanel.h"};
  for (const Member& m : members) includes.insert(std::string(m.kind->include));

  std::string out;
  out += "// Widget bindings of " + panelClass + " by path below the panel root, written by\n";
  out += "// noteswipe-panelgen from the panel's template (run it again when the widget tree changes):\n";
  out += "// buttons when the panel is created, the other widgets on first use (looked up again while\n";
  out += "// what they found is gone). Main thread only.\n";
  out += "#pragma once\n\n";
  for (const std::string& include : includes) out += "#include \"" + include + "\"\n";
  out += "\nclass " + className + " : public Nubo::UIPanel, public Nubo::IUIPanelComponents {\n public:\n";
  bool anyButton = false;
  bool anyLazy = false;
  for (const Member& m : members) {
    // Relies on Button being the first entry of Kinds; reordering that table would change which
    // widgets are bound in Awake.
    const bool button = m.kind == &Kinds[0];
    if (button) out += "  Engine::Handle<" + std::string(m.kind->cppType) + "> " + m.name + ";\n";
    anyButton = anyButton || button;
    anyLazy = anyLazy || !button;
  }
  if (anyLazy) {
    if (anyButton) out += "\n";
    for (const Member& m : members) {
      if (m.kind == &Kinds[0]) continue;
      out += "  " + std::string(m.kind->cppType) + "* " + m.name + "() { return LazyBind(" + m.field + ", " +
             Quoted(m.path) + "); }\n";
    }
  }
  // In the generated method the base class wakes first, then the button handles are filled, and
  // BindButtonEvent comes last so that it runs after they have been assigned.
  out += "\n protected:\n  void Awake() override {\n    Nubo::UIPanel::Awake();\n";
  for (const Member& m : members) {
    if (m.kind != &Kinds[0]) continue;
    out += "    " + m.name + " = BindPath<" + std::string(m.kind->cppType) + ">(" + Quoted(m.path) + ");\n";
  }
  out += "    BindButtonEvent();\n  }\n";
  if (anyLazy) {
    out += "\n private:\n";
    for (const Member& m : members) {
      if (m.kind == &Kinds[0]) continue;
      out += "  Engine::Handle<" + std::string(m.kind->cppType) + "> " + m.field + ";\n";
    }
  }
  out += "};\n";
  return out;
}

}  // namespace

PanelComponentsResult GeneratePanelComponents(std::string_view templateJson) {
  PanelComponentsResult result;
  // Parsing without exceptions gives a discarded value on broken JSON, which is not an object and
  // so ends in the error below.
  const json document = json::parse(templateJson, nullptr, false);
  if (!document.is_object() || !document.contains("root") || !document["root"].is_object()) {
    result.error = "not a template: expected {\"root\": {...}}";
    return result;
  }
  const json& root = document["root"];
  // The root's own name is the default; a text scriptName in the UIPanelScriptNameSet component
  // replaces it.
  std::string panelClass = root.value("name", "");
  if (const json* names = FindComponent(root, "UIPanelScriptNameSet")) {
    if (const auto fields = names->find("fields"); fields != names->end() && fields->is_object()) {
      if (const auto script = fields->find("scriptName"); script != fields->end() && script->is_string()) {
        panelClass = script->get<std::string>();
      }
    }
  }
  if (!IsIdentifier(panelClass)) {
    result.error = "the panel class name '" + panelClass + "' is not a C++ identifier";
    return result;
  }
  result.className = panelClass + "Components";
  Walker walker;
  if (const auto children = root.find("children"); children != root.end() && children->is_array()) {
    // Starting at the children with an empty path keeps the root out of the paths, so a widget
    // reads "Back/OkBtn" without the panel name. The root itself gets no member.
    for (const json& child : *children) walker.Walk(child, "");
  }
  if (!walker.error.empty()) {
    result.error = walker.error;
    return result;
  }
  result.header = Write(panelClass, result.className, walker.members);
  return result;
}

}  // namespace Tools
