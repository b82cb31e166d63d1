// The data-node module (priority 0): owns the tree below the root "<Root>", whose nodes and
// values are taken from and given back to the reference pool. Errors as IDataNodeManager says;
// after ShutDownModule there is no root: lookups find nothing and SetData throws. Main thread
// only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ManagerBase.h"
#include "framework/datanode/IDataNode.h"
#include "framework/datanode/IDataNodeManager.h"
#include "framework/events/IReference.h"

namespace Qorvin {

class DataNodeManager : public ManagerBase, public IDataNodeManager {
 public:
  static constexpr std::string_view RootName = "<Root>";
  static constexpr std::array<std::string_view, 3> PathSplitSeparator = {".", "/", "\\"};

  class DataNode final : public IDataNode, public IReference {
   public:
    // The pool builds idle nodes; Create names them.
    DataNode() = default;

    // A node from the reference pool; a name that is empty or holds a separator throws
    // QorvinException "Name of data node is invalid.".
    static std::unique_ptr<DataNode> Create(std::string_view name, DataNode* parent);

    using IDataNode::GetData;
    using IDataNode::SetData;

    const std::string& Name() const override { return m_Name; }
    std::string FullName() const override;
    IDataNode* Parent() const override { return m_Parent; }
    std::size_t ChildCount() const override { return m_Childs.size(); }
    Variable* GetData() const override { return m_Data.get(); }
    void SetData(std::unique_ptr<Variable> data) override;
    bool HasChild(int index) const override;
    bool HasChild(std::string_view name) const override;
    DataNode* GetChild(int index) const override;
    DataNode* GetChild(std::string_view name) const override;
    DataNode* GetOrAddChild(std::string_view name) override;
    std::vector<IDataNode*> GetAllChild() const override;
    void GetAllChild(std::vector<IDataNode*>* results) const override;
    void RemoveChild(int index) override;
    void RemoveChild(std::string_view name) override;
    void Clear() override;
    std::string ToString() const override;
    std::string ToDataString() const override;
    void ClearRef() override;

   private:
    std::string m_Name;
    std::unique_ptr<Variable> m_Data;
    DataNode* m_Parent = nullptr;
    std::vector<std::unique_ptr<DataNode>> m_Childs;
  };

  // The pieces of path between separators, empty pieces dropped.
  static std::vector<std::string_view> GetSplitedPath(std::string_view path);

  IDataNode* Root() const override { return m_Root.get(); }
  using IDataNodeManager::GetData;
  using IDataNodeManager::SetData;
  Variable* GetData(std::string_view path, IDataNode* node = nullptr) const override;
  void SetData(std::string_view path, std::unique_ptr<Variable> data,
               IDataNode* node = nullptr) override;
  IDataNode* GetNode(std::string_view path, IDataNode* node = nullptr) const override;
  IDataNode* GetOrAddNode(std::string_view path, IDataNode* node = nullptr) override;
  void RemoveNode(std::string_view path, IDataNode* node = nullptr) override;
  void Clear() override;

  void InitModule() override;
  void UpdateModule(float, float) override {}
  void ShutDownModule() override;

 private:
  DataNode* Start(IDataNode* node) const;

  std::unique_ptr<DataNode> m_Root;
};

}  // namespace Qorvin
