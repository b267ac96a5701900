// Work spread over threads and delivered in order, by the calling thread or by each place's own:
// every place once and in order, never more results waiting than there are slots nor more places
// worked on than threads, a stop that begins nothing more, and a failure carried back; and the
// number of jobs chosen when none is given.
#include "cli/ordered_work.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cli/jobs_option.hpp"

namespace {
// Work that takes longer for some places than for others, so that threads finish out of order.
void uneven_work(std::size_t place) {
    // A multiple of 7 sleeps 300 microseconds, the others 0, 20 or 40: place 7 takes 300, place 8
    // takes 40 and place 9 none, so 8 and 9 tend to be done while 7 still runs.
    std::this_thread::sleep_for(std::chrono::microseconds(place % 7 == 0 ? 300 : place % 3 * 20));
}

// The two ways of working in order, which share every promise but the thread that delivers.
using InOrder = void (*)(std::size_t count, unsigned threads, std::size_t slots,
                         const std::function<void(std::size_t, std::size_t)>& work,
                         const std::function<bool(std::size_t, std::size_t)>& deliver);
struct Way {
    const char* name;
    InOrder run;
    bool delivered_by_the_worker;  // otherwise by the calling thread
};
const Way WAYS[] = {{"work_in_order", work_in_order, false},
                    {"work_and_deliver_in_order", work_and_deliver_in_order, true}};

// The most of a running count seen at once.
struct Gauge {
    std::atomic<std::size_t> now = 0;
    std::atomic<std::size_t> most = 0;
    void up() {
        const std::size_t value = ++now;
        for (std::size_t seen = most; value > seen && !most.compare_exchange_weak(seen, value);) {
        }
    }
    void down() { --now; }
};

struct Case {
    std::size_t count;
    unsigned threads;
    std::size_t slots;
    // How long each delivery takes: a slow one keeps every slot taken, so that the threads wait
    // for one to come free, each woken for the one place a delivery frees.
    std::chrono::microseconds delivering{0};
};

class OrderedWork : public testing::TestWithParam<Case> {};

TEST_P(OrderedWork, DeliversEveryPlaceOnceInOrderWithAtMostSlotsWaiting) {
    const auto [count, threads, slots, delivering_time] = GetParam();
    // A copy, not the binding itself, for the lambda below: clang 14 cannot capture a binding.
    const std::chrono::microseconds delivering = delivering_time;
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        std::vector<std::size_t> result_in_slot(slots, SIZE_MAX);
        std::vector<std::thread::id> worker_of_slot(slots);
        Gauge held;     // from a place's work to its delivery
        Gauge working;  // during a place's work
        std::vector<std::size_t> delivered;
        const std::thread::id calling_thread = std::this_thread::get_id();
        way.run(
            count, threads, slots,
            [&](std::size_t place, std::size_t slot) {
                held.up();
                working.up();
                uneven_work(place);
                result_in_slot[slot] = place * 10;
                worker_of_slot[slot] = std::this_thread::get_id();
                working.down();
            },
            [&](std::size_t place, std::size_t slot) {
                EXPECT_EQ(result_in_slot[slot], place * 10) << "the slot holds the place's own result";
                if (way.delivered_by_the_worker)
                    EXPECT_EQ(std::this_thread::get_id(), worker_of_slot[slot]) << "place " << place;
                else
                    EXPECT_EQ(std::this_thread::get_id(), calling_thread) << "place " << place;
                delivered.push_back(place);
                if (delivering.count() > 0) std::this_thread::sleep_for(delivering);
                held.down();
                return true;
            });
        std::vector<std::size_t> expected(count);
        for (std::size_t place = 0; place < count; ++place) expected[place] = place;
        EXPECT_EQ(delivered, expected);
        EXPECT_LE(held.most, slots);
        EXPECT_LE(working.most, std::max(threads, 1U));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrderedWork,
                         testing::Values(Case{200, 8, 16}, Case{200, 8, 8}, Case{50, 3, 4}, Case{1, 8, 16},
                                         Case{0, 8, 16}, Case{30, 1, 1}, Case{5, 40, 80},
                                         Case{300, 8, 9, std::chrono::microseconds(50)},
                                         Case{100, 15, 3, std::chrono::microseconds(100)},
                                         Case{60, 1, 3, std::chrono::microseconds(200)}));

TEST(OrderedWorkStopped, BeginsNoPlaceOnceDeliverAnswersFalse) {
    constexpr std::size_t STOP_AFTER = 20;
    constexpr std::size_t SLOTS = 8;
    for (const Way& way : WAYS) {
        SCOPED_TRACE(way.name);
        std::atomic<std::size_t> begun = 0;
        std::size_t last_delivered = 0;
        way.run(
            1000, 4, SLOTS,
            [&](std::size_t place, std::size_t) {
                ++begun;
                uneven_work(place);
            },
            [&](std::size_t place, std::size_t) {
                last_delivered = place;
                return place < STOP_AFTER;
            });
        EXPECT_EQ(last_delivered, STOP_AFTER);
        EXPECT_LE(begun, STOP_AFTER + SLOTS) << "only places whose slots were free when it stopped";
    }
}

// What the work of a place throws, or its delivery, comes out of the call once every thread has
// stopped, and nothing after that place is delivered.
TEST(OrderedWorkFailed, ThrowsWhatTheWorkOrTheDeliveryThrewWhenItsTurnComesAndDeliversNothingAfter) {
    for (const Way& way : WAYS) {
        for (const bool delivery_throws : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (delivery_throws ? ", delivery throws" : ", work throws"));
            std::size_t last_delivered = 0;
            EXPECT_THROW(way.run(
                             100, 4, 8,
                             [&](std::size_t place, std::size_t) {
                                 uneven_work(place);
                                 if (!delivery_throws && place == 33) throw std::runtime_error("place 33");
                             },
                             [&](std::size_t place, std::size_t) {
                                 if (delivery_throws && place == 33) throw std::runtime_error("place 33");
                                 last_delivered = place;
                                 return true;
                             }),
                         std::runtime_error);
            EXPECT_EQ(last_delivered, 32);
        }
    }
}
}  // namespace

// The default number of jobs: one processor left to the thread that writes, never more than the
// files nor than the most that pays, and never none.
TEST(DefaultJobs, LeavesAProcessorToTheWriterAndNeverExceedsTheFilesOrTheMostThatPays) {
    struct Expected {
        unsigned processors;
        std::size_t files;
        unsigned jobs;
    };
    for (const Expected& expected : std::vector<Expected>{{1, 1000, 1},
                                                          {2, 1000, 1},
                                                          {4, 1000, 3},
                                                          {9, 1000, 8},
                                                          {15, 1000, MOST_DEFAULT_JOBS},
                                                          {256, 100000, MOST_DEFAULT_JOBS},
                                                          {15, 3, 3},
                                                          {15, 1, 1},
                                                          {15, 0, 1}})
        EXPECT_EQ(default_jobs(expected.processors, expected.files), expected.jobs)
            << expected.processors << " processors, " << expected.files << " files";
}
