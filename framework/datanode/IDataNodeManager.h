// The data-node module as callers see it: a tree of named nodes below "<Root>", addressed by
// paths of names joined with ".", "/" or "\" (empty pieces are skipped). Operations that take
// a start node begin there, the others at the root. Reading a missing node throws
// QorvinException; lookups that find nothing return null; removals of nothing do nothing.
// Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "framework/datanode/IDataNode.h"

namespace Qorvin {

class IDataNodeManager {
 public:
  virtual ~IDataNodeManager() = default;

  virtual IDataNode* Root() const = 0;
  template <typename T>
  T* GetData(std::string_view path, IDataNode* node = nullptr) const {
    return dynamic_cast<T*>(GetData(path, node));
  }
  virtual Variable* GetData(std::string_view path, IDataNode* node = nullptr) const = 0;
  template <typename T>
  void SetData(std::string_view path, std::unique_ptr<T> data, IDataNode* node = nullptr) {
    SetData(path, std::unique_ptr<Variable>(std::move(data)), node);
  }
  virtual void SetData(std::string_view path, std::unique_ptr<Variable> data,
                       IDataNode* node = nullptr) = 0;
  virtual IDataNode* GetNode(std::string_view path, IDataNode* node = nullptr) const = 0;
  virtual IDataNode* GetOrAddNode(std::string_view path, IDataNode* node = nullptr) = 0;
  virtual void RemoveNode(std::string_view path, IDataNode* node = nullptr) = 0;
  virtual void Clear() = 0;
};

}  // namespace Qorvin
