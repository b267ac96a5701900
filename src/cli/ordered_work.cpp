// Threads taking the next place as slots come free, and the calling thread delivering in order.
#include "cli/ordered_work.hpp"

#include <algorithm>
#include <chrono>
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

// What the threads of work_and_deliver_in_order share, under one lock. Each thread holds at most
// one place, in its own slot: the memory a thread makes a place's result in stays in its
// processor's caches from one place to the next. Places are begun in order, so the places under
// way are consecutive, and no more than there are threads.
class TurnTaking {
public:
    TurnTaking(std::size_t count, unsigned jobs, std::size_t threads)
        : count_(count), jobs_(jobs), turns_(threads), holders_(threads) {}

    // Thread `slot`'s loop: the next place when another may be begun, its work, then its
    // delivery once the place before it is delivered. Each wake-up is for one thread: the one
    // that may begin, or the one whose turn came.
    void run_thread(std::size_t slot, const std::function<void(std::size_t, std::size_t)>& work,
                    const std::function<bool(std::size_t, std::size_t)>& deliver) {
        for (;;) {
            std::size_t place;
            {
                std::unique_lock lock(mutex_);
                may_begin_.wait(lock, [this] { return stopped_ || next_to_begin_ >= count_ || may_begin(); });
                if (stopped_ || next_to_begin_ >= count_) return;
                place = next_to_begin_++;
                ++working_;
                holders_[place % holders_.size()] = slot;
            }
            const auto began = std::chrono::steady_clock::now();
            // Once the last place is begun every thread waiting to begin one is done.
            if (place + 1 == count_) may_begin_.notify_all();
            std::exception_ptr failure;
            try {
                work(place, slot);
            } catch (...) {
                failure = std::current_exception();
            }
            bool another_may_begin;
            {
                const std::lock_guard lock(mutex_);
                --working_;
                working_ns_ = recent(working_ns_, nanoseconds_since(began));
                another_may_begin = may_begin();
            }
            if (another_may_begin) may_begin_.notify_one();
            {
                std::unique_lock lock(mutex_);
                turns_[slot].wait(lock, [&] { return stopped_ || next_to_deliver_ == place; });
                if (stopped_) return;
            }
            const auto delivery_began = std::chrono::steady_clock::now();
            bool go_on = false;
            if (!failure) {
                try {
                    go_on = deliver(place, slot);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            if (failure || !go_on) return stop(failure);
            std::size_t next_holder;
            {
                const std::lock_guard lock(mutex_);
                next_to_deliver_ = place + 1;
                delivering_ns_ = recent(delivering_ns_, nanoseconds_since(delivery_began));
                // The next place's thread waits for its turn only once that place is begun.
                if (next_to_deliver_ >= next_to_begin_) continue;
                next_holder = holders_[next_to_deliver_ % holders_.size()];
            }
            turns_[next_holder].notify_one();
        }
    }

private:
    // How many places are worked on at once: at most jobs, and while delivering is the slower
    // (a large output into a file) only as many as keep it busy, two more than the number of
    // deliveries one place's work lasts. Places are begun at most games_at_a_time of that ahead
    // of the one being delivered (half as many again and two), so that few threads take turns at
    // delivering: the system's page cache writes slower from each processor more that writes
    // (json --lines of 1,000 saves into a file with 8 jobs: 269 ms taking turns among 14
    // threads, 249-255 with this; 236-241 with 1 job).
    std::size_t places_at_once() const {
        if (delivering_ns_ == 0) return jobs_;  // nothing delivered yet
        const auto keeping_busy = static_cast<std::size_t>(working_ns_ / delivering_ns_) + 2;
        return std::min(jobs_, keeping_busy);
    }
    bool may_begin() const {
        const std::size_t at_once = places_at_once();
        return working_ < at_once && next_to_begin_ < next_to_deliver_ + at_once + at_once / 2 + 2;
    }
    static double nanoseconds_since(std::chrono::steady_clock::time_point then) {
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - then).count();
    }
    // Of late: each new time weighs an eighth.
    static double recent(double so_far, double now) {
        return so_far == 0 ? now : so_far * 0.875 + now * 0.125;
    }

public:
    // Ends the run: nothing more is begun or delivered, and every waiting thread is woken to see it.
    void stop(std::exception_ptr failure = nullptr) {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
            if (failure && !failure_) failure_ = failure;
        }
        may_begin_.notify_all();
        for (std::condition_variable& turn : turns_) turn.notify_all();
    }

    std::exception_ptr failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    const std::size_t count_;
    const std::size_t jobs_;
    std::mutex mutex_;
    std::condition_variable may_begin_;           // a place's work ended, or the run stopped
    std::vector<std::condition_variable> turns_;  // by thread: its place may be delivered
    std::vector<std::size_t> holders_;            // by place modulo threads: the thread holding it
    std::size_t next_to_begin_ = 0;
    std::size_t next_to_deliver_ = 0;
    std::size_t working_ = 0;   // places begun whose work has not ended
    double working_ns_ = 0;     // how long a place's work has taken of late
    double delivering_ns_ = 0;  // how long a place's delivery has taken of late; 0 before the first
    bool stopped_ = false;
    std::exception_ptr failure_;  // the failure that stopped the run, in its place's turn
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

void work_and_deliver_in_order(std::size_t count, unsigned jobs, std::size_t slots,
                               const std::function<void(std::size_t place, std::size_t slot)>& work,
                               const std::function<bool(std::size_t place, std::size_t slot)>& deliver) {
    const std::size_t thread_count = std::min<std::size_t>(std::max<std::size_t>(slots, 1), count);
    if (jobs == 0 || thread_count <= 1) {
        for (std::size_t place = 0; place < count; ++place) {
            work(place, 0);
            if (!deliver(place, 0)) return;
        }
        return;
    }
    TurnTaking shared(count, jobs, thread_count);
    std::vector<std::thread> pool;
    pool.reserve(thread_count - 1);
    {
        // Every thread is joined before this returns, whatever happens in between.
        struct Joiner {
            TurnTaking& shared;
            std::vector<std::thread>& pool;
            ~Joiner() {
                if (std::uncaught_exceptions() > 0) shared.stop();
                for (std::thread& thread : pool) thread.join();
            }
        } joiner{shared, pool};
        for (std::size_t slot = 1; slot < thread_count; ++slot)
            pool.emplace_back([&shared, &work, &deliver, slot] { shared.run_thread(slot, work, deliver); });
        shared.run_thread(0, work, deliver);
    }
    if (shared.failure()) std::rethrow_exception(shared.failure());
}
