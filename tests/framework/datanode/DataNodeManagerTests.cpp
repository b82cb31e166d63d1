/*
 * Exercises the data node tree through DataNodeManager: paths are split into names, nodes are
 * looked up or created below a start node, and values are put into them and replaced. The fixture
 * starts and shuts down a new manager around each of its tests, while the last test does both by
 * hand so that it can look at the state after shutdown. Values are VarInt objects taken from the
 * static ReferencePool, which outlives each manager, so the tests about release compare counts
 * from before and after a step instead of fixed totals.
 */
#include "framework/datanode/DataNodeManager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QorvinException.h"
#include "framework/core/Type.h"
#include "framework/events/ReferencePool.h"

namespace DataNodeTests {

using Qorvin::DataNodeManager;
using Qorvin::IDataNode;
using Qorvin::QorvinException;
using Qorvin::ReferencePool;
using Qorvin::Type;

// An int value for the tree. ClearRef counts its calls in a static, so a test can tell that a
// value was released even though the tree owned the object by then.
class VarInt : public Qorvin::Variable {
 public:
  static inline int cleared = 0;
  int value = 0;
  const Type& ValueType() const override { return Type::Of<int>(); }
  std::any GetValue() const override { return value; }
  // The any must hold exactly an int: any_cast throws std::bad_any_cast for another type, a long
  // included, and value then stays as it was.
  void SetValue(const std::any& v) override { value = std::any_cast<int>(v); }
  void ClearRef() override {
    value = 0;
    ++cleared;
  }
  std::string ToString() const override { return std::to_string(value); }
};

// The object may be a recycled one from the pool, so value is set on every call.
std::unique_ptr<VarInt> Int(int v) {
  auto var = ReferencePool::Acquire<VarInt>();
  var->value = v;
  return var;
}

std::size_t Idle(const std::string& fullName) {
  return ReferencePool::GetReferenceCollection(fullName).RefCount();
}
std::size_t IdleInts() { return Idle(Type::Of<VarInt>().FullName()); }
std::size_t IdleNodes() { return Idle(Type::Of<DataNodeManager::DataNode>().FullName()); }

class DataNodeManagerTest : public testing::Test {
 protected:
  void SetUp() override { manager.InitModule(); }
  void TearDown() override { manager.ShutDownModule(); }
  DataNodeManager manager;
};

// Turns an expected throw into text that can be compared. Only QorvinException is caught; another
// exception type escapes and fails the test, and a call that returns normally yields a text that
// matches none of the expected messages.
std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const QorvinException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST_F(DataNodeManagerTest, SeparatorsAndEmptyPiecesAddressTheSameNode) {
  manager.SetData("a.b", Int(7));
  IDataNode* node = manager.GetNode("a.b");
  ASSERT_NE(node, nullptr);
  // The three separators are interchangeable and empty pieces are dropped: "/a//b/" has empty
  // pieces before a, between a and b, and after b, which leaves a and b.
  for (const char* path : {"a/b", "a\\b", "/a//b/", ".a\\/b."}) {
    EXPECT_EQ(manager.GetNode(path), node) << path;
    EXPECT_EQ(manager.GetData<VarInt>(path)->value, 7) << path;
  }
  EXPECT_EQ(node->FullName(), "<Root>.a.b");
  // A single child shows that none of the other spellings made a second branch.
  EXPECT_EQ(manager.Root()->ChildCount(), 1u);
  EXPECT_EQ(manager.GetNode(""), manager.Root());
  EXPECT_EQ(manager.Root()->Name(), "<Root>");
  // The pieces are string_views; the path is a literal, so its characters outlive the comparison.
  EXPECT_EQ(DataNodeManager::GetSplitedPath("/a//b\\c."),
            (std::vector<std::string_view>{"a", "b", "c"}));
  EXPECT_TRUE(DataNodeManager::GetSplitedPath("").empty());
}

TEST_F(DataNodeManagerTest, SetDataCreatesTheWayGetNodeNeverDoes) {
  EXPECT_EQ(manager.GetNode("x.y.z"), nullptr);
  // The failed lookup left nothing behind, not even x.
  EXPECT_EQ(manager.Root()->ChildCount(), 0u);
  manager.SetData("x.y.z", Int(1));
  IDataNode* x = manager.GetNode("x");
  ASSERT_NE(x, nullptr);
  // x was made only as a step on the way to z, so it holds no value.
  EXPECT_EQ(x->GetData(), nullptr);
  EXPECT_EQ(x->ToDataString(), "<Null>");
  EXPECT_EQ(manager.GetNode("x.y.z")->Parent(), manager.GetNode("x.y"));
  EXPECT_EQ(manager.GetNode("x.y.q"), nullptr);
}

TEST_F(DataNodeManagerTest, RelativeOperationsStartAtTheGivenNode) {
  IDataNode* a = manager.GetOrAddNode("a");
  // The path counts from a, so this creates a.b, and looking up b from the root finds nothing.
  manager.SetData("b", Int(2), a);
  EXPECT_EQ(manager.GetNode("a.b"), manager.GetNode("b", a));
  EXPECT_EQ(manager.GetData<VarInt>("b", a)->value, 2);
  EXPECT_EQ(manager.GetNode("b"), nullptr);
}

TEST_F(DataNodeManagerTest, ReplacingAValueReleasesTheOldOneToThePool) {
  // The pool hands out the oldest idle object first. Leftovers from earlier tests would come back
  // from the Acquire below in place of the object released here.
  ReferencePool::RemoveAll<VarInt>();
  auto first = Int(1);
  VarInt* firstPtr = first.get();
  manager.SetData("v", std::move(first));
  // This is 0, as the list was emptied and first now belongs to the tree. Int(2) therefore has to
  // build a new object, and the count becomes 1 when the old value comes back.
  const std::size_t idleBefore = IdleInts();
  const int clearedBefore = VarInt::cleared;
  manager.SetData("v", Int(2));
  EXPECT_EQ(VarInt::cleared, clearedBefore + 1);
  EXPECT_EQ(IdleInts(), idleBefore + 1);
  EXPECT_EQ(manager.GetData<VarInt>("v")->value, 2);
  auto reused = ReferencePool::Acquire<VarInt>();
  EXPECT_EQ(reused.get(), firstPtr) << "the released value is what the pool hands out next";
  EXPECT_EQ(reused->value, 0);
}

TEST_F(DataNodeManagerTest, RemovingANodeReleasesItsSubtreeAndValues) {
  manager.SetData("a", Int(1));
  manager.SetData("a.b", Int(2));
  manager.SetData("a.b.c", Int(3));
  manager.SetData("a.d", Int(4));
  manager.SetData("keep", Int(5));
  // Counted only once the tree is built, since building it may draw idle objects from the pool.
  // Below a, and with a itself, there are four nodes, a, b, c and d, each with a value, so both
  // counts must rise by 4.
  const std::size_t nodesBefore = IdleNodes();
  const int clearedBefore = VarInt::cleared;
  manager.RemoveNode("a");
  EXPECT_EQ(IdleNodes(), nodesBefore + 4);
  EXPECT_EQ(VarInt::cleared, clearedBefore + 4);
  EXPECT_EQ(manager.GetNode("a"), nullptr);
  EXPECT_EQ(manager.GetData<VarInt>("keep")->value, 5);
  // A path that leads nowhere is ignored: it neither throws nor touches the remaining child, keep.
  manager.RemoveNode("no.such.node");
  EXPECT_EQ(manager.Root()->ChildCount(), 1u);
}

TEST_F(DataNodeManagerTest, EmptyPathRemovesTheStartNodeButNeverTheRoot) {
  manager.SetData("a.b", Int(1));
  // An empty path means the start node itself. Here that is the root, which stays together with
  // its subtree.
  manager.RemoveNode("");
  EXPECT_EQ(manager.Root()->ChildCount(), 1u);
  EXPECT_EQ(manager.Root()->Name(), "<Root>");
  // Now the start node is a.b, so that node goes and its parent stays.
  manager.RemoveNode("", manager.GetNode("a.b"));
  EXPECT_NE(manager.GetNode("a"), nullptr);
  EXPECT_EQ(manager.GetNode("a.b"), nullptr);
}

TEST_F(DataNodeManagerTest, InvalidInputThrowsWithItsMessageAndChangesNothing) {
  IDataNode* root = manager.Root();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // A name given straight to a node must be one piece that is not empty and has no separator in
  // it, whereas the manager's paths may contain separators.
  const std::vector<Case> cases = {
      {"create with a dot", [] { DataNodeManager::DataNode::Create("a.b", nullptr); },
       "Name of data node is invalid."},
      {"create empty", [] { DataNodeManager::DataNode::Create("", nullptr); },
       "Name of data node is invalid."},
      {"child with a slash", [root] { root->GetChild("a/b"); }, "Name is invalid."},
      {"has child empty", [root] { root->HasChild(""); }, "Name is invalid."},
      {"add child with a backslash", [root] { root->GetOrAddChild("a\\b"); }, "Name is invalid."},
      {"remove child empty", [root] { root->RemoveChild(""); }, "Name is invalid."},
      {"no result list", [root] { root->GetAllChild(nullptr); }, "Results is invalid."},
      {"missing node from the root", [this] { manager.GetData("x.y"); },
       "Data node is not exist, path 'x.y', node ''."},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(c.call), c.message) << c.name;
  // A rejected name must not leave a half-made child behind.
  EXPECT_EQ(root->ChildCount(), 0u);

  IDataNode* a = manager.GetOrAddNode("a");
  // The message ends with the full name of the start node; in the table above no start node was
  // given, so that part is empty.
  EXPECT_EQ(MessageOf([&] { manager.GetData("z", a); }),
            "Data node is not exist, path 'z', node '<Root>.a'.");
}

TEST_F(DataNodeManagerTest, ChildrenByIndexAndName) {
  IDataNode* root = manager.Root();
  root->GetOrAddChild("first");
  root->GetOrAddChild("second");
  // Asking for an existing name returns that child and adds nothing, so first keeps index 0 and
  // second index 1.
  EXPECT_EQ(root->GetOrAddChild("first"), root->GetChild(0));
  EXPECT_TRUE(root->HasChild(1));
  EXPECT_FALSE(root->HasChild(2));
  EXPECT_FALSE(root->HasChild(-1));
  EXPECT_EQ(root->GetChild(5), nullptr);
  EXPECT_TRUE(root->HasChild("second"));
  EXPECT_FALSE(root->HasChild("third"));
  // The three stale entries show that the list is replaced and not appended to, which would give a
  // size of 5.
  std::vector<IDataNode*> results{nullptr, nullptr, nullptr};
  root->GetAllChild(&results);
  EXPECT_EQ(results, root->GetAllChild());
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1]->Name(), "second");
  // Removing index 0 moves second down to 0. Index 7 is then out of range and does nothing.
  root->RemoveChild(0);
  root->RemoveChild(7);
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(root->GetChild(0)->Name(), "second");
  EXPECT_TRUE(manager.GetNode("second")->GetAllChild().empty());
}

TEST_F(DataNodeManagerTest, TextForms) {
  manager.SetData("a.b", Int(42));
  EXPECT_EQ(manager.GetNode("a.b")->ToDataString(), "[int] 42");
  EXPECT_EQ(manager.GetNode("a.b")->ToString(), "<Root>.a.b: [int] 42");
  EXPECT_EQ(manager.GetNode("a")->ToString(), "<Root>.a: <Null>");
}

TEST_F(DataNodeManagerTest, ClearEmptiesTheTreeButKeepsTheRoot) {
  manager.SetData("a", Int(1));
  manager.SetData("b.c", Int(2));
  manager.Clear();
  EXPECT_EQ(manager.Root()->ChildCount(), 0u);
  // The root outlived Clear, so the manager takes new data without another InitModule.
  manager.SetData("a", Int(3));
  EXPECT_EQ(manager.GetData<VarInt>("a")->value, 3);
}

TEST(DataNodeManagerLifecycle, ShutDownReleasesTheRootAndLeavesNoTree) {
  DataNodeManager manager;
  manager.InitModule();
  manager.SetData("a.b", Int(1));
  const std::size_t nodesBefore = IdleNodes();
  manager.ShutDownModule();
  // The root goes back to the pool as well: root, a and b make 3.
  EXPECT_EQ(IdleNodes(), nodesBefore + 3);
  EXPECT_EQ(manager.Root(), nullptr);
  // Without a root, lookups give null and RemoveNode and Clear do nothing. SetData would have to
  // create a node, so it throws.
  EXPECT_EQ(manager.GetNode("a"), nullptr);
  EXPECT_THROW(manager.SetData("a", Int(2)), QorvinException);
  manager.RemoveNode("a");
  manager.Clear();
}

}  // namespace DataNodeTests
