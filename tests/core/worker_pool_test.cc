// The bounded workers: every piece of work runs once, on no more threads than
// the bound however much is queued at once, and a pool that ends waits for
// its running work and drops the rest.
#include "support/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace morvel {
namespace {

// Counts down to zero and lets a test wait for that.
class Countdown {
 public:
  explicit Countdown(int count) : count_(count) {}
  // Notifies while holding the mutex, and only on the step to zero, so exactly as many calls as
  // the starting count are expected.
  void done() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0) zero_.notify_all();
  }
  // Returns false when the limit passes first. The condition is checked before waiting, so a count
  // that is already zero returns at once.
  bool waitFor(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return zero_.wait_for(lock, limit, [this] { return count_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable zero_;
  int count_;
};

TEST(WorkerPool, ThousandsOfPiecesRunOnceEachOnBoundedThreads) {
  for (const int bound : {1, 4}) {
    constexpr int kPieces = 3000;
    WorkerPool pool(bound);
    // One counter per piece, because a total alone would not show one piece run twice and another
    // lost.
    std::vector<std::atomic<int>> runs(kPieces);
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::mutex idsMutex;
    std::set<std::thread::id> threads;
    Countdown finished(kPieces);
    for (int i = 0; i < kPieces; ++i) {
      ASSERT_TRUE(pool.run([&, i] {
                        const int now = ++running;
                        int most = mostRunning.load();
                        // Raises the maximum without a lock. A failed exchange reloads `most`:
                        // with now 3 and most 2, if another thread has stored 4 meanwhile, 3 > 4
                        // ends the loop and the 4 stays.
                        while (now > most && !mostRunning.compare_exchange_weak(most, now)) {
                        }
                        {
                          std::lock_guard lock(idsMutex);
                          threads.insert(std::this_thread::get_id());
                        }
                        ++runs[i];
                        --running;
                        // Comes last, so that once the wait below succeeds every piece has
                        // recorded its results, and `threads` can be read without its mutex.
                        finished.done();
                      })
                      .ok());
    }
    ASSERT_TRUE(finished.waitFor(std::chrono::seconds(60))) << bound;
    for (int i = 0; i < kPieces; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    // An upper limit only: short pieces may never overlap, and one worker may take them all.
    EXPECT_LE(mostRunning.load(), bound);
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), static_cast<std::size_t>(bound)) << bound;
  }
}

TEST(WorkerPool, OneWorkerRunsWorkInTheOrderQueued) {
  WorkerPool pool(1);
  std::mutex mutex;
  std::vector<int> order;
  Countdown finished(100);
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(pool.run([&, i] {
                      {
                        std::lock_guard lock(mutex);
                        order.push_back(i);
                      }
                      finished.done();
                    })
                    .ok());
  }
  ASSERT_TRUE(finished.waitFor(std::chrono::seconds(30)));
  // No lock is needed here, since each piece counts down after its push_back and the wait has seen
  // all hundred.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(WorkerPool, WorkThatWaitsDoesNotHoldUpTheOtherWorkers) {
  // A call that waits for the user keeps one worker; the others go on.
  WorkerPool pool(2);
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  // Occupies one of the two workers until `release` is set.
  ASSERT_TRUE(pool.run([&] {
                    std::unique_lock lock(mutex);
                    released.wait(lock, [&] { return release; });
                  })
                  .ok());
  Countdown others(50);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(pool.run([&] { others.done(); }).ok());
  // Passes only if the second worker gets through all fifty pieces while the first is still
  // waiting.
  EXPECT_TRUE(others.waitFor(std::chrono::seconds(30)));
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
}

TEST(WorkerPool, AnEndingPoolFinishesRunningWorkAndDropsTheRest) {
  // Both flags live outside the pool's block, so the pieces can use them until the pool has ended
  // and the test can read the count afterwards.
  std::atomic<int> ran{0};
  std::atomic<bool> started{false};
  {
    WorkerPool pool(1);
    ASSERT_TRUE(pool.run([&] {
                      started = true;
                      // Keeps the only worker busy while the ten further pieces are queued and the
                      // pool starts to end. The loop on `started` makes sure this piece is already
                      // running by then; otherwise it could be dropped with the rest.
                      std::this_thread::sleep_for(std::chrono::milliseconds(100));
                      ++ran;
                    })
                    .ok());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(pool.run([&] { ++ran; }).ok());
    while (!started) std::this_thread::yield();
  }
  // Zero would mean that the pool did not wait for its running piece, more than one that queued
  // pieces still ran.
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace morvel
