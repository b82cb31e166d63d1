/*
 * Builds readable names from compiler type names and keeps one Type object per C++ class in a
 * process-wide table. Intern finds or creates the entry under the table lock. Each Type then
 * guards its own list of declared bases with a separate lock, which the template code in the
 * header fills through AddBase and reads through HasBase and FindMaker.
 */
#include "framework/core/Type.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace Qorvin {

namespace {

// Function-local statics are built on first use, so Type::Of also works during the static
// initialisation of other source files.
std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::unordered_map<std::type_index, std::unique_ptr<Type>>& Table() {
  static std::unordered_map<std::type_index, std::unique_ptr<Type>> table;
  return table;
}

}  // namespace

std::string DottedTypeName(const std::type_info& info) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw name is used.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : info.name();
  std::string dotted;
  dotted.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += name[i];
    }
  }
  return dotted;
}

std::string SimpleTypeName(const std::string& fullName) {
  // Dots inside template arguments or parentheses don't count: in "Qorvin.Fsm<A.B>" only the dot
  // at index 6 moves start, to 7, giving "Fsm<A.B>".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (c == '.' && depth == 0) start = i + 1;
  }
  return fullName.substr(start);
}

Type::Type(const std::type_info& info)
    : _id(info), _fullName(DottedTypeName(info)), _name(SimpleTypeName(_fullName)) {}

Type& Type::Intern(const std::type_info& info) {
  std::lock_guard guard(TableLock());
  auto& slot = Table()[std::type_index(info)];
  // The table holds pointers, so references handed out earlier survive a rehash.
  if (!slot) slot = std::make_unique<Type>(info);
  return *slot;
}

const Type& Type::Of(const std::type_info& info) { return Intern(info); }

bool Type::HasBase(const std::type_info& base) const {
  std::lock_guard guard(_lock);
  for (const auto& [id, maker] : _bases) {
    if (id == std::type_index(base)) return true;
  }
  return false;
}

std::any Type::FindMaker(const std::type_info& base) const {
  std::lock_guard guard(_lock);
  for (const auto& [id, maker] : _bases) {
    // Returns a copy, so CreateAs runs the factory after the lock is released. An empty result
    // means either an undeclared base or one without a factory.
    if (id == std::type_index(base)) return maker;
  }
  return {};
}

void Type::AddBase(const std::type_info& base, std::any maker) const {
  std::lock_guard guard(_lock);
  for (const auto& entry : _bases) {
    if (entry.first == std::type_index(base)) return;
  }
  _bases.emplace_back(std::type_index(base), std::move(maker));
}

}  // namespace Qorvin
