// The tween library's accessor holder and recycled object memory: small and large callables are
// called and destroyed exactly once, moves hand the callable over, empties stay empty; a tween's
// captured state is released when the tween is freed although its memory is kept for reuse.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/World.h"
#include "platform/tween/SmallFunction.h"
#include "platform/tween/Tween.h"

namespace Engine {
namespace {

using Detail::SmallFunction;

// Counts live copies, so a leak or a double destruction shows in the count.
struct Tracked {
  explicit Tracked(int* alive) : alive(alive) { ++*alive; }
  Tracked(Tracked&& other) noexcept : alive(other.alive) { ++*alive; }
  Tracked(const Tracked& other) : alive(other.alive) { ++*alive; }
  ~Tracked() { --*alive; }
  int* alive;
};

template <std::size_t Bytes>
struct Sized {
  Tracked tracked;
  std::array<char, Bytes> payload{};
  int operator()(int x) const { return x + static_cast<int>(payload.size()); }
};

template <class F>
void ExpectHeldCalledMovedAndFreed(const char* name) {
  SCOPED_TRACE(name);
  int alive = 0;
  {
    SmallFunction<int(int)> f(F{Tracked(&alive)});
    EXPECT_EQ(alive, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f(1), 1 + static_cast<int>(sizeof(F::payload)));
    SmallFunction<int(int)> moved(std::move(f));
    EXPECT_FALSE(f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(alive, 1);
    SmallFunction<int(int)> assigned;
    assigned = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(alive, 1);
    assigned = SmallFunction<int(int)>([](int x) { return -x; });
    EXPECT_EQ(alive, 0);  // the replaced callable is gone at once
    EXPECT_EQ(assigned(4), -4);
    SmallFunction<int(int)> reset(F{Tracked(&alive)});
    reset.Reset();
    EXPECT_FALSE(reset);
    EXPECT_EQ(alive, 0);
    SmallFunction<int(int)> kept(F{Tracked(&alive)});
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(SmallFunctionTest, InsideAndHeapCallablesAreCalledMovedAndFreedOnce) {
  ExpectHeldCalledMovedAndFreed<Sized<8>>("fits inside");
  ExpectHeldCalledMovedAndFreed<Sized<200>>("kept on the heap");
}

TEST(SmallFunctionTest, EmptySourcesMakeEmptyHolders) {
  int (*none)(int) = nullptr;
  const std::function<int(int)> emptyFunction;
  EXPECT_FALSE(SmallFunction<int(int)>());
  EXPECT_FALSE(SmallFunction<int(int)>(nullptr));
  EXPECT_FALSE(SmallFunction<int(int)>(none));
  EXPECT_FALSE(SmallFunction<int(int)>(emptyFunction));
  const std::function<int(int)> doubling = [](int x) { return 2 * x; };
  EXPECT_EQ(SmallFunction<int(int)>(doubling)(21), 42);
}

class Box {
 public:
  virtual ~Box() = default;
  int Get() const { return _value; }
  void Set(int v) { _value = v; }

 private:
  int _value = 0;
};

TEST(SmallFunctionTest, MemberPointersAndVoidResultsWork) {
  Box box;
  SmallFunction<void(Box&, int)> set(&Box::Set);
  SmallFunction<int(const Box&)> get(&Box::Get);
  set(box, 7);
  EXPECT_EQ(get(box), 7);
}

TEST(TweenMemoryTest, AFreedTweenReleasesWhatItsAccessorsCaptured) {
  World world;
  int alive = 0;
  auto token = std::make_shared<Tracked>(&alive);
  float value = 0.f;
  {
    std::shared_ptr<Tracked> held = token;
    Tween::To([held, &value] { return value; }, [held, &value](float v) { value = v; }, 1.f, 0.1f);
  }
  token.reset();
  EXPECT_EQ(alive, 1);  // the running tween holds it
  for (int i = 0; i < 10; ++i) world.RunFrame(0.05f);
  EXPECT_FLOAT_EQ(value, 1.f);
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace Engine
