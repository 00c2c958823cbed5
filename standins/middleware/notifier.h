// The stand-in's notification thread. Device arrivals, removals and list refreshes are
// queued here and delivered, in order, to every DevHub callback and sink registered at
// delivery time, from this thread and without the hub's lock held. DevHub_Close waits
// for a delivery to its handle that is under way, so once it returns no callback of that
// handle runs (unless it is called from inside such a callback).
#pragma once

#include "outside/middleware.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace brm {

class Notifier {
 public:
  static Notifier& Instance();
  ~Notifier();

  // Queues a notification; callable with or without the hub's lock held.
  void Post(DWORD code, std::u16string serial);
  bool OnNotifierThread() const;
  // Waits until everything queued so far has been delivered (test control).
  void Drain();

 private:
  struct Event {
    DWORD code;
    std::u16string serial;
  };
  Notifier();
  void Run();
  void Deliver(const Event& event);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Event> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace brm
