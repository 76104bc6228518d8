/*
 * Exercises the two queues between a watcher's producers and its reader: notifications are
 * buffered up to a bound, errors are handed over directly, and both come out through one take.
 * Producers that are expected to block run on threads of their own, and a take or a close then has
 * to free them.
 */
#include "watch/watcher_queues.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace morvel {
namespace {

using Type = WatcherMessage::Type;

DirectoryNotification changeOf(std::string name) { return {std::move(name), kWritten}; }

TEST(WatcherQueues, NotificationsQueueUpToFiftyThenWaitForRoom) {
  WatcherQueues queues;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(queues.pushNotification(changeOf(std::to_string(i))));

  std::atomic<bool> pushed{false};
  std::thread producer([&] {
    EXPECT_TRUE(queues.pushNotification(changeOf("50")));
    pushed = true;
  });
  // Gives the producer time to try its push. Joining here would hang, since nothing has been taken
  // yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(pushed) << "the 51st notification found room";

  // Taken in order; taking one makes room for the waiting producer.
  for (int i = 0; i <= 50; ++i) {
    // Notification 50 may still be on its way when the first fifty are out; take then waits for
    // it.
    const WatcherMessage message = queues.take();
    ASSERT_EQ(message.type, Type::Notification);
    EXPECT_EQ(message.notification.name, std::to_string(i));
  }
  producer.join();
}

TEST(WatcherQueues, AnErrorIsHandedOverOnlyWhenTaken) {
  WatcherQueues queues;
  auto handedOver = std::async(std::launch::async, [&] { return queues.pushError("boom"); });
  // A timeout here shows that pushError is still waiting for a reader.
  EXPECT_EQ(handedOver.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);

  const WatcherMessage message = queues.take();
  EXPECT_EQ(message.type, Type::Error);
  EXPECT_EQ(message.error, "boom");
  EXPECT_TRUE(handedOver.get());
}

TEST(WatcherQueues, ReadyQueuesTakeTurns) {
  WatcherQueues queues;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(queues.pushNotification(changeOf("n")));
  std::thread producer([&] {
    // Runs until close makes pushError return false, so the close below has to come before the
    // join.
    while (queues.pushError("e")) {
    }
  });
  // With both ready, an endless stream of errors never starves notifications.
  int notifications = 0;
  // Twelve takes are ample for three notifications if the queues alternate; a reader that
  // preferred errors would use them all up.
  for (int i = 0; i < 12 && notifications < 3; ++i) {
    if (queues.take().type == Type::Notification) ++notifications;
  }
  EXPECT_EQ(notifications, 3);
  queues.close();
  producer.join();
}

TEST(WatcherQueues, CloseFreesEveryWaiterAndStaysClosed) {
  WatcherQueues queues;
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(queues.pushNotification(changeOf("x")));
  auto blockedNotification =
      std::async(std::launch::async, [&] { return queues.pushNotification(changeOf("y")); });
  auto blockedError = std::async(std::launch::async, [&] { return queues.pushError("e"); });
  // The waiting reader needs a queue of its own, since a take from the full one would return at
  // once.
  WatcherQueues empty;
  auto blockedReceiver = std::async(std::launch::async, [&] { return empty.take().type; });
  // Lets all three calls reach their wait, so that close is tested on blocked callers.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));

  queues.close();
  empty.close();
  queues.close();  // repeatable
  EXPECT_FALSE(blockedNotification.get());
  EXPECT_FALSE(blockedError.get());
  EXPECT_EQ(blockedReceiver.get(), Type::Closed);
  // Whatever was still queued is dropped.
  EXPECT_EQ(queues.take().type, Type::Closed);
  EXPECT_FALSE(queues.pushNotification(changeOf("z")));
}

}  // namespace
}  // namespace morvel
