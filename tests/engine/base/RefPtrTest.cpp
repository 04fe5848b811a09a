// The owning handle: one reference while it points at an object, none after it lets go.
#include "engine/base/RefPtr.hpp"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/base/Ref.hpp"

namespace {

class Counted : public engine::Ref {
 public:
  explicit Counted(bool* deleted) : m_deleted(deleted) {}
  ~Counted() override { *m_deleted = true; }

 private:
  bool* m_deleted;
};

TEST(RefPtr, HoldsOneReferenceForAsLongAsItPointsAtTheObject) {
  bool deleted = false;
  auto* object = new Counted(&deleted);  // the creator's reference
  {
    engine::RefPtr<Counted> held(object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    engine::RefPtr<Counted> copy = held;
    EXPECT_EQ(object->getReferenceCount(), 3u);
    engine::RefPtr<Counted> moved = std::move(copy);
    EXPECT_EQ(object->getReferenceCount(), 3u);
    EXPECT_EQ(copy.get(), nullptr);  // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    moved.reset();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    Counted* raw = held;  // reads as the pointer
    EXPECT_EQ(raw, object);
  }
  EXPECT_EQ(object->getReferenceCount(), 1u);
  object->release();
  EXPECT_TRUE(deleted);
}

// A list of handles owns its objects: erasing one, or the list going, lets each go exactly once,
// and the list growing (moving its handles) lets none go.
TEST(RefPtr, AListOfHandlesLetsEachObjectGoOnceWhenErasedOrGone) {
  std::array<bool, 3> deleted{};
  {
    std::vector<engine::RefPtr<Counted>> list;
    for (bool& flag : deleted) {
      auto* object = new Counted(&flag);
      list.emplace_back(object);
      object->release();  // the list's handle is the only reference now
    }
    list.erase(list.begin() + 1);
    EXPECT_EQ(deleted, (std::array<bool, 3>{false, true, false}));
    list.reserve(64);
    EXPECT_EQ(deleted, (std::array<bool, 3>{false, true, false}));
  }
  EXPECT_EQ(deleted, (std::array<bool, 3>{true, true, true}));
}

}  // namespace
