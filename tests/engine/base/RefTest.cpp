/*
 * Checks reference counting on engine::Ref through Probe, whose static counter of living instances
 * shows when a delete happens. The tests compare that counter with absolute numbers, so a test
 * that leaked a Probe would also upset the ones after it.
 */
#include "engine/base/Ref.hpp"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.hpp"

namespace {

struct Probe : engine::Ref {
  static int alive;
  bool initResult = true;
  Probe() { ++alive; }
  ~Probe() override { --alive; }
  bool init(bool ok) { return ok; }
};
int Probe::alive = 0;

TEST(Ref, ReleaseOfTheLastReferenceDeletes) {
  auto* p = new Probe();
  // A new object starts at 1, so this makes 2, and it takes both releases below to run the
  // destructor.
  p->retain();
  EXPECT_EQ(p->getReferenceCount(), 2u);
  p->release();
  EXPECT_EQ(Probe::alive, 1);
  p->release();
  EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, AutoreleasedObjectLivesUntilThePoolIsDrained) {
  engine::AutoreleasePool pool;
  auto* p = new Probe();
  p->autorelease();
  p->retain();  // an owner keeps it
  EXPECT_TRUE(pool.contains(p));
  pool.clear();
  EXPECT_EQ(Probe::alive, 1);
  EXPECT_EQ(p->getReferenceCount(), 1u);
  p->release();
  EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, TwoPhaseCreateDiscardsAFailedInit) {
  engine::AutoreleasePool pool;
  EXPECT_EQ(engine::createObject<Probe>(false), nullptr);
  EXPECT_EQ(Probe::alive, 0);
  Probe* p = engine::createObject<Probe>(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Probe::alive, 1);
  // The pool held the sole reference, so draining it deletes the object.
  pool.clear();
  EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, WeakRefExpiresWithTheObject) {
  auto* p = new Probe();
  engine::WeakRef<Probe> weak(p);
  EXPECT_EQ(weak.get(), p);
  p->release();
  EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
