/*
 * Checks the notification centre, which calls the handlers registered under a name, and above all
 * what happens when a handler changes the registrations during a post. Handlers append to a list,
 * so one comparison shows who was called, how often and in which order. The rules under test are
 * that a removal takes effect at once, even within the running post, while an addition waits for
 * the next post. The centre is a single shared object, so each test starts and ends with it
 * cleared.
 */
#include "engine/base/NotificationCenter.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::NotificationCenter;

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { center()->clear(); }
  // Handlers capture the fixture by `this`, so they must be gone before the fixture is destroyed;
  // otherwise a later post would call into a dead object.
  void TearDown() override { center()->clear(); }
  static NotificationCenter* center() { return NotificationCenter::getInstance(); }

  std::vector<std::string> calls;
  // Only the addresses matter, as they tell observers apart; the values are not used.
  int a = 0, b = 0, c = 0;  // observer identities
};

TEST_F(NotificationCenterTest, PostCallsObserversOfTheNameInRegistrationOrder) {
  center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b"); });
  center()->addObserver(&a, "MSG_X", [this] { calls.push_back("a"); });
  center()->addObserver(&c, "MSG_Y", [this] { calls.push_back("c"); });
  center()->addObserver(&c, "MSG_X", [this] { calls.push_back("c on X"); });

  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c on X"}));

  calls.clear();
  center()->postNotification("MSG_Y");
  center()->postNotification("MSG_NOBODY");
  center()->postNotification("msg_y");  // names compare exactly
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(NotificationCenterTest, SecondRegistrationOfTheSameObserverAndNameIsIgnored) {
  center()->addObserver(&a, "MSG_X", [this] { calls.push_back("first"); });
  // The pair of observer and name is the key, so the first handler stays and the new one is
  // dropped, not swapped in.
  center()->addObserver(&a, "MSG_X", [this] { calls.push_back("second"); });
  EXPECT_EQ(center()->getObserverCount("MSG_X"), 1u);
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, RemoveObserverAndRemoveAllObservers) {
  center()->addObserver(&a, "MSG_X", [this] { calls.push_back("a X"); });
  center()->addObserver(&a, "MSG_Y", [this] { calls.push_back("a Y"); });
  center()->addObserver(&a, "MSG_Z", [this] { calls.push_back("a Z"); });
  center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b X"); });

  center()->removeObserver(&a, "MSG_X");
  center()->removeObserver(&a, "MSG_NEVER");  // harmless
  center()->removeObserver(&c, "MSG_Y");      // not registered: harmless
  EXPECT_FALSE(center()->isObserving(&a, "MSG_X"));
  EXPECT_TRUE(center()->isObserving(&a, "MSG_Y"));

  // Returns how many registrations were removed: MSG_X went earlier, leaving MSG_Y and MSG_Z,
  // hence 2, and then 0.
  EXPECT_EQ(center()->removeAllObservers(&a), 2);
  EXPECT_EQ(center()->removeAllObservers(&a), 0);
  for (const char* name : {"MSG_X", "MSG_Y", "MSG_Z"}) center()->postNotification(name);
  EXPECT_EQ(calls, (std::vector<std::string>{"b X"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledAfterItsRemoval) {
  // Both ways of removing are tried on observers whose turn is still to come in this same post;
  // neither may be called.
  center()->addObserver(&a, "MSG_X", [this] {
    calls.push_back("a");
    center()->removeObserver(&b, "MSG_X");
    center()->removeAllObservers(&c);
  });
  center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b"); });
  center()->addObserver(&c, "MSG_X", [this] { calls.push_back("c"); });
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost) {
  center()->addObserver(&a, "MSG_X", [this] {
    calls.push_back("a");
    // Runs again in the second post, where b is already registered, so that attempt is ignored.
    // The second post therefore adds "a" and a single "b".
    center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b"); });
  });
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedAndAddedAgainDuringAPostIsCalledOnceNextTime) {
  // A layer replaced by a fresh one inside a handler: the new registration gets the next post
  // once, the old one is gone.
  center()->addObserver(&a, "MSG_X", [this] {
    calls.push_back("old");
    // Removes the registration whose handler is running. Without this the addition below would be
    // ignored as a duplicate, and "old" would be called again.
    center()->removeAllObservers(&a);
    center()->addObserver(&a, "MSG_X", [this] { calls.push_back("new"); });
  });
  center()->postNotification("MSG_X");
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

// An owner whose handler destroys it (and it unregisters in its destructor), as a layer that
// removes itself from its message handler does. The handler's captured state must stay valid
// until the handler returns; under ASan a use after free would fail this test.
struct SelfDestroyingOwner {
  explicit SelfDestroyingOwner(std::vector<std::string>* sink) : log(sink) {
    auto payload = std::make_shared<std::string>("captured");
    // `sink` and `payload` are captured by value so that they live in the handler itself and not
    // in the owner; the line after the delete may use them but no longer `this`.
    NotificationCenter::getInstance()->addObserver(this, "MSG_DIE", [this, sink, payload] {
      sink->push_back("die " + *payload);
      delete this;  // the destructor removes every registration, this handler's included
      sink->push_back("after " + *payload);  // only the handler's own captures after this point
    });
    NotificationCenter::getInstance()->addObserver(this, "MSG_OTHER",
                                                   [this] { this->log->push_back("other"); });
  }
  ~SelfDestroyingOwner() { NotificationCenter::getInstance()->removeAllObservers(this); }
  std::vector<std::string>* log;
};

TEST_F(NotificationCenterTest, HandlerMayDestroyItsOwnerWhichRemovesAllItsObservers) {
  // Nothing else owns this object: its MSG_DIE handler deletes it during the first post. The
  // second post then reaches b only, and MSG_OTHER reaches nobody, so "other" must not appear.
  new SelfDestroyingOwner(&calls);
  center()->addObserver(&b, "MSG_DIE", [this] { calls.push_back("b"); });
  center()->postNotification("MSG_DIE");
  center()->postNotification("MSG_DIE");
  center()->postNotification("MSG_OTHER");
  EXPECT_EQ(calls, (std::vector<std::string>{"die captured", "after captured", "b", "b"}));
}

TEST_F(NotificationCenterTest, HandlerMayRemoveItsOwnRegistrationAndPostAgain) {
  center()->addObserver(&a, "MSG_X", [this] {
    calls.push_back("a");
    center()->removeObserver(&a, "MSG_X");
    // The nested post runs to its end before the outer one goes on to b, so b is called twice,
    // once by each. Removing a first is what keeps this from recursing without end.
    center()->postNotification("MSG_X");  // reaches b only; a is gone
  });
  center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b"); });
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(NotificationCenterTest, ClearDuringAPostStopsTheRestOfIt) {
  center()->addObserver(&a, "MSG_X", [this] {
    calls.push_back("a");
    // Also removes the handler that is running; b, still waiting for its turn in this post, must
    // be skipped.
    center()->clear();
  });
  center()->addObserver(&b, "MSG_X", [this] { calls.push_back("b"); });
  center()->postNotification("MSG_X");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(center()->getObserverCount("MSG_X"), 0u);
}

}  // namespace
