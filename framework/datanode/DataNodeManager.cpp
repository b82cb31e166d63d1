/*
 * Stores values in a tree of named nodes addressed by paths. The manager splits a path into pieces
 * and walks down from a given start node, or from the root when none is given, letting each
 * DataNode find or create the next child. Parents own their children through unique_ptr, while the
 * parent link is a plain pointer. Removed nodes and replaced values go back to ReferencePool
 * rather than being deleted here. InitModule must run first, since it creates the root.
 */
#include "framework/datanode/DataNodeManager.h"

#include <algorithm>
#include <utility>

#include "framework/core/QorvinException.h"
#include "framework/events/ReferencePool.h"

namespace Qorvin {

namespace {

using DataNode = DataNodeManager::DataNode;

// Names may not contain a separator because GetSplitedPath would cut them apart, leaving the node
// unreachable by path.
bool IsValidName(std::string_view name) {
  if (name.empty()) return false;
  return std::none_of(DataNodeManager::PathSplitSeparator.begin(),
                      DataNodeManager::PathSplitSeparator.end(),
                      [name](std::string_view separator) {
                        return name.find(separator) != std::string_view::npos;
                      });
}

bool IsSeparator(char c) {
  // Comparing only the first character is enough while every separator is one character long; a
  // longer one would need a different test here and in GetSplitedPath.
  return std::any_of(DataNodeManager::PathSplitSeparator.begin(),
                     DataNodeManager::PathSplitSeparator.end(),
                     [c](std::string_view separator) { return separator.front() == c; });
}

// Only nodes of this module are ever handed out, so a start node is always one of ours.
DataNode* AsNode(IDataNode* node) { return static_cast<DataNode*>(node); }

}  // namespace

std::unique_ptr<DataNode> DataNode::Create(std::string_view name, DataNode* parent) {
  if (!IsValidName(name)) throw QorvinException("Name of data node is invalid.");
  std::unique_ptr<DataNode> node = ReferencePool::Acquire<DataNode>();
  node->m_Name = std::string(name);
  node->m_Parent = parent;
  return node;
}

std::string DataNode::FullName() const {
  // Recurses up to the root and joins with the first separator, so a node "Hp" under "Player"
  // gives "<Root>.Player.Hp".
  if (m_Parent == nullptr) return m_Name;
  return m_Parent->FullName() + std::string(PathSplitSeparator[0]) + m_Name;
}

void DataNode::SetData(std::unique_ptr<Variable> data) {
  // The old value goes back to the pool before the new one is stored. Passing null just clears the
  // node.
  if (m_Data) ReferencePool::Release(std::move(m_Data));
  m_Data = std::move(data);
}

bool DataNode::HasChild(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_Childs.size();
}

bool DataNode::HasChild(std::string_view name) const { return GetChild(name) != nullptr; }

DataNode* DataNode::GetChild(int index) const {
  return HasChild(index) ? m_Childs[static_cast<std::size_t>(index)].get() : nullptr;
}

DataNode* DataNode::GetChild(std::string_view name) const {
  // An invalid name throws instead of counting as not found, and HasChild(name) inherits this:
  // asking for "a.b" throws.
  if (!IsValidName(name)) throw QorvinException("Name is invalid.");
  for (const auto& child : m_Childs) {
    if (child->m_Name == name) return child.get();
  }
  return nullptr;
}

DataNode* DataNode::GetOrAddChild(std::string_view name) {
  if (DataNode* child = GetChild(name)) return child;
  // The child is held by unique_ptr, so the returned pointer stays valid when m_Childs later
  // reallocates.
  return m_Childs.emplace_back(Create(name, this)).get();
}

std::vector<IDataNode*> DataNode::GetAllChild() const {
  std::vector<IDataNode*> results;
  GetAllChild(&results);
  return results;
}

void DataNode::GetAllChild(std::vector<IDataNode*>* results) const {
  if (results == nullptr) throw QorvinException("Results is invalid.");
  // Earlier contents of the caller's vector are dropped. The pointers added are non-owning and end
  // with the nodes' stay in the tree.
  results->clear();
  for (const auto& child : m_Childs) results->push_back(child.get());
}

void DataNode::RemoveChild(int index) {
  if (!HasChild(index)) return;
  auto it = m_Childs.begin() + index;
  // The child leaves the list before it is released, so m_Childs never holds an empty slot while
  // the child's subtree is being cleared. Erasing keeps the order of the others but shifts later
  // indexes down by one.
  std::unique_ptr<DataNode> child = std::move(*it);
  m_Childs.erase(it);
  ReferencePool::Release(std::move(child));
}

void DataNode::RemoveChild(std::string_view name) {
  const DataNode* found = GetChild(name);
  if (found == nullptr) return;
  const auto it = std::find_if(m_Childs.begin(), m_Childs.end(),
                               [found](const auto& child) { return child.get() == found; });
  RemoveChild(static_cast<int>(it - m_Childs.begin()));
}

void DataNode::Clear() {
  if (m_Data) ReferencePool::Release(std::move(m_Data));
  // Taken out first: releasing a child clears its own subtree, never this list.
  std::vector<std::unique_ptr<DataNode>> children = std::move(m_Childs);
  m_Childs.clear();
  for (auto& child : children) ReferencePool::Release(std::move(child));
}

std::string DataNode::ToString() const { return FullName() + ": " + ToDataString(); }

std::string DataNode::ToDataString() const {
  if (!m_Data) return "<Null>";
  return "[" + m_Data->ValueType().Name() + "] " + m_Data->ToString();
}

void DataNode::ClearRef() {
  // Brings the node back to the state of a freshly constructed one, with no name, parent, value or
  // children, so that it can be reused.
  m_Name.clear();
  m_Parent = nullptr;
  Clear();
}

std::vector<std::string_view> DataNodeManager::GetSplitedPath(std::string_view path) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // Runs one step past the end so that the last piece is closed like the others. For "a..b/c" the
  // pieces are "a", "b" and "c": at the second dot i equals start, so nothing is added. The views
  // point into path and must not outlive it.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) pieces.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

DataNode* DataNodeManager::Start(IDataNode* node) const {
  return node != nullptr ? AsNode(node) : m_Root.get();
}

IDataNode* DataNodeManager::GetNode(std::string_view path, IDataNode* node) const {
  DataNode* current = Start(node);
  // Pieces are never empty and hold no separator, so GetChild can't throw here. An empty path has
  // no pieces and yields the start node itself.
  for (std::string_view piece : GetSplitedPath(path)) {
    if (current == nullptr) break;
    current = current->GetChild(piece);
  }
  return current;
}

// Creates every missing node on the way. The result is null only when there is no node to start
// from.
IDataNode* DataNodeManager::GetOrAddNode(std::string_view path, IDataNode* node) {
  DataNode* current = Start(node);
  for (std::string_view piece : GetSplitedPath(path)) {
    if (current == nullptr) break;
    current = current->GetOrAddChild(piece);
  }
  return current;
}

Variable* DataNodeManager::GetData(std::string_view path, IDataNode* node) const {
  const IDataNode* found = GetNode(path, node);
  if (found == nullptr) {
    throw QorvinException("Data node is not exist, path '" + std::string(path) + "', node '" +
                          (node != nullptr ? node->FullName() : std::string()) + "'.");
  }
  // A node that exists without a value gives null, while a missing node throws above.
  return found->GetData();
}

void DataNodeManager::SetData(std::string_view path, std::unique_ptr<Variable> data,
                              IDataNode* node) {
  IDataNode* target = GetOrAddNode(path, node);
  if (target == nullptr) throw QorvinException("Data node manager has no root.");
  target->SetData(std::move(data));
}

void DataNodeManager::RemoveNode(std::string_view path, IDataNode* node) {
  DataNode* current = Start(node);
  if (current == nullptr) return;
  // With an empty path the loop doesn't run and the start node itself is removed from its parent.
  // The root has no parent, so it is left alone.
  DataNode* parent = AsNode(current->Parent());
  for (std::string_view piece : GetSplitedPath(path)) {
    parent = current;
    current = current->GetChild(piece);
    if (current == nullptr) return;
  }
  // The name passed is a view of the node's own string. RemoveChild uses it only for the lookup,
  // before the node is released.
  if (parent != nullptr) parent->RemoveChild(current->Name());
}

void DataNodeManager::Clear() {
  // The root stays in place with its name; only its value and children are given back.
  if (m_Root) m_Root->Clear();
}

void DataNodeManager::InitModule() { m_Root = DataNode::Create(RootName, nullptr); }

void DataNodeManager::ShutDownModule() {
  if (m_Root) ReferencePool::Release(std::move(m_Root));
}

}  // namespace Qorvin
