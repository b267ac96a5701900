// Threads taking the next place as slots come free, and the calling thread delivering in order.
#include "cli/ordered_work.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {
// What the threads share, under one lock. Work on a place takes far longer than taking the lock,
// so one lock for all is no bottleneck.
class OrderedWork {
public:
    OrderedWork(std::size_t count, std::size_t slots) : count_(count), slots_(slots), done_(slots, false) {
        failures_.resize(slots);
    }

    // A thread's loop: the next place whose slot is free, until there is none or the run stops.
    // A thread that finds none waits until a delivery frees one; it alone is woken for it.
    void run_thread(const std::function<void(std::size_t, std::size_t)>& work) {
        for (;;) {
            std::size_t place;
            {
                std::unique_lock lock(mutex_);
                slot_free_.wait(lock, [this] {
                    return stopped_ || next_to_begin_ >= count_ || next_to_begin_ < next_to_deliver_ + slots_;
                });
                if (stopped_ || next_to_begin_ >= count_) return;
                place = next_to_begin_++;
            }
            const std::size_t slot = place % slots_;
            std::exception_ptr failure;
            try {
                work(place, slot);
            } catch (...) {
                failure = std::current_exception();
            }
            bool wake_deliverer = false;
            {
                const std::lock_guard lock(mutex_);
                failures_[slot] = failure;
                done_[slot] = true;
                // The calling thread sleeps for one place only: any other finished place waits,
                // unannounced, for its turn.
                wake_deliverer = deliverer_waits_ && place == next_to_deliver_;
            }
            if (wake_deliverer) place_done_.notify_one();
        }
    }

    // The calling thread's loop: each place in turn once its work is done.
    void deliver_all(const std::function<bool(std::size_t, std::size_t)>& deliver) {
        for (std::size_t place = 0; place < count_; ++place) {
            const std::size_t slot = place % slots_;
            std::exception_ptr failure;
            {
                std::unique_lock lock(mutex_);
                if (!done_[slot]) {
                    deliverer_waits_ = true;
                    place_done_.wait(lock, [&] { return done_[slot]; });
                    deliverer_waits_ = false;
                }
                failure = std::exchange(failures_[slot], nullptr);
            }
            if (failure) {
                stop();
                failure_ = failure;
                return;
            }
            const bool go_on = deliver(place, slot);
            {
                const std::lock_guard lock(mutex_);
                done_[slot] = false;
                next_to_deliver_ = place + 1;
                if (!go_on) stopped_ = true;
            }
            // One slot came free, for one place: one thread is enough to take it.
            if (!go_on) {
                slot_free_.notify_all();
                return;
            }
            slot_free_.notify_one();
        }
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        slot_free_.notify_all();
    }

    std::exception_ptr failure() const { return failure_; }

private:
    const std::size_t count_;
    const std::size_t slots_;
    std::mutex mutex_;
    std::condition_variable slot_free_;   // a place was delivered, or the run stopped
    std::condition_variable place_done_;  // a thread finished a place
    std::size_t next_to_begin_ = 0;
    std::size_t next_to_deliver_ = 0;
    bool stopped_ = false;
    bool deliverer_waits_ = false;              // the calling thread waits for next_to_deliver_
    std::vector<bool> done_;                    // by slot: its place's work is done
    std::vector<std::exception_ptr> failures_;  // by slot: what its place's work threw
    std::exception_ptr failure_;                // the first failure delivered
};
}  // namespace

void work_in_order(std::size_t count, unsigned threads, std::size_t slots,
                   const std::function<void(std::size_t place, std::size_t slot)>& work,
                   const std::function<bool(std::size_t place, std::size_t slot)>& deliver) {
    const std::size_t thread_count = std::min<std::size_t>(threads, count);
    if (thread_count == 0 || count <= 1) {
        for (std::size_t place = 0; place < count; ++place) {
            work(place, 0);
            if (!deliver(place, 0)) return;
        }
        return;
    }
    OrderedWork shared(count, std::max<std::size_t>(slots, 1));
    std::vector<std::thread> pool;
    pool.reserve(thread_count);
    {
        // Every thread is joined before this returns, whatever deliver does.
        struct Joiner {
            OrderedWork& shared;
            std::vector<std::thread>& pool;
            ~Joiner() {
                shared.stop();
                for (std::thread& thread : pool) thread.join();
            }
        } joiner{shared, pool};
        for (std::size_t k = 0; k < thread_count; ++k) pool.emplace_back([&] { shared.run_thread(work); });
        shared.deliver_all(deliver);
    }
    if (shared.failure()) std::rethrow_exception(shared.failure());
}
