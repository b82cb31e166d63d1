// A node of the data-node tree as callers see it: a name, a parent, ordered children and one
// optional value. Names are never empty and hold none of ".", "/", "\"; invalid names and a
// missing result list throw QorvinException. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/datanode/Variable.h"

namespace Qorvin {

class IDataNode {
 public:
  virtual ~IDataNode() = default;

  virtual const std::string& Name() const = 0;
  virtual std::string FullName() const = 0;
  virtual IDataNode* Parent() const = 0;
  virtual std::size_t ChildCount() const = 0;
  // The value as a T (a Variable class), or null when there is none or it is not a T.
  template <typename T>
  T* GetData() const {
    return dynamic_cast<T*>(GetData());
  }
  virtual Variable* GetData() const = 0;
  // Holds data from now on; a value held before goes back to the reference pool.
  template <typename T>
  void SetData(std::unique_ptr<T> data) {
    SetData(std::unique_ptr<Variable>(std::move(data)));
  }
  virtual void SetData(std::unique_ptr<Variable> data) = 0;
  virtual bool HasChild(int index) const = 0;
  virtual bool HasChild(std::string_view name) const = 0;
  virtual IDataNode* GetChild(int index) const = 0;
  virtual IDataNode* GetChild(std::string_view name) const = 0;
  virtual IDataNode* GetOrAddChild(std::string_view name) = 0;
  virtual std::vector<IDataNode*> GetAllChild() const = 0;
  // Empties results and fills it with the children; a null results throws "Results is invalid.".
  virtual void GetAllChild(std::vector<IDataNode*>* results) const = 0;
  virtual void RemoveChild(int index) = 0;
  virtual void RemoveChild(std::string_view name) = 0;
  // Releases the value and every child (with its subtree) to the reference pool.
  virtual void Clear() = 0;
  // "<full name>: <data string>".
  virtual std::string ToString() const = 0;
  // "<Null>" without a value, else "[<value class>] <value text>".
  virtual std::string ToDataString() const = 0;
};

}  // namespace Qorvin
