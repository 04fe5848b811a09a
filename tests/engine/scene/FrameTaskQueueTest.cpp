/*
 * Checks that work pushed from other threads runs on the thread that drains the queue. Four
 * threads push while the test thread keeps calling runAll(), which returns how many tasks it ran.
 * The other tests cover a task that pushes another, clear(), and the director running handed-over
 * work in its main loop before node updates.
 */
#include "engine/scene/FrameTaskQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SceneFixture.hpp"

namespace engine::test {
namespace {

class FrameTaskQueueTest : public SceneFixture {};

TEST_F(FrameTaskQueueTest, TasksFromOtherThreadsRunOnTheFrameThreadInOrderPerThread) {
  FrameTaskQueue queue;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  // Only tasks append here, and they run on the test thread, so the lists need no lock.
  std::vector<std::vector<int>> seen(kThreads);
  const std::thread::id frameThread = std::this_thread::get_id();
  std::atomic<int> wrongThread{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        queue.push([&, t, i] {
          if (std::this_thread::get_id() != frameThread) ++wrongThread;
          seen[t].push_back(i);
        });
      }
    });
  }
  std::size_t ran = 0;
  while (ran < kThreads * kPerThread) ran += queue.runAll();  // drains while they push
  for (auto& thread : threads) thread.join();
  // After the joins nobody pushes any more; a leftover task would lift the total above 4 × 500 =
  // 2000.
  ran += queue.runAll();
  EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kPerThread));
  EXPECT_EQ(wrongThread.load(), 0);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread));
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(list[i], i);
  }
}

TEST_F(FrameTaskQueueTest, TaskPushedByATaskWaitsForTheNextRun) {
  FrameTaskQueue queue;
  int runs = 0;
  queue.push([&] {
    ++runs;
    queue.push([&] { runs += 10; });
  });
  EXPECT_EQ(queue.runAll(), 1u);
  EXPECT_EQ(runs, 1);
  // The inner task is queued but not run, so runs stays 1 until the next call adds 10.
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue.runAll(), 1u);
  EXPECT_EQ(runs, 11);
  queue.push([&] { runs = -1; });
  queue.clear();
  EXPECT_EQ(queue.runAll(), 0u);
  EXPECT_EQ(runs, 11);
}

TEST_F(FrameTaskQueueTest, DirectorRunsHandedOverWorkAtTheStartOfTheNextFrame) {
  ProbeNode* n = ProbeNode::create();
  scene->addChild(n);
  n->scheduleUpdate();
  std::vector<std::string> order;
  n->onUpdate = [&order](float) { order.push_back("update"); };
  std::thread sdkThread(
      [&order] { Director::getInstance()->runOnFrameThread([&order] { order.push_back("callback"); }); });
  // The join makes sure the hand-over is complete before order is read.
  sdkThread.join();
  EXPECT_TRUE(order.empty()) << "nothing runs on the calling thread";
  director()->mainLoop();
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "update"}));
}

}  // namespace
}  // namespace engine::test
