// Work spread over threads and delivered in order: every place once and in order, never more
// results waiting than there are slots, a stop that begins nothing more, and a failure carried back;
// and the number of jobs chosen when none is given.
#include "cli/ordered_work.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "cli/jobs_option.hpp"

namespace {
// Work that takes longer for some places than for others, so that threads finish out of order.
void uneven_work(std::size_t place) {
    std::this_thread::sleep_for(std::chrono::microseconds(place % 7 == 0 ? 300 : place % 3 * 20));
}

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
    std::vector<std::size_t> result_in_slot(slots, SIZE_MAX);
    std::atomic<std::size_t> waiting = 0;
    std::atomic<std::size_t> most_waiting = 0;
    std::vector<std::size_t> delivered;
    work_in_order(
        count, threads, slots,
        [&](std::size_t place, std::size_t slot) {
            const std::size_t now = ++waiting;
            for (std::size_t most = most_waiting;
                 now > most && !most_waiting.compare_exchange_weak(most, now);) {
            }
            uneven_work(place);
            result_in_slot[slot] = place * 10;
        },
        [&](std::size_t place, std::size_t slot) {
            EXPECT_EQ(result_in_slot[slot], place * 10) << "the slot holds the place's own result";
            delivered.push_back(place);
            if (delivering.count() > 0) std::this_thread::sleep_for(delivering);
            --waiting;
            return true;
        });
    std::vector<std::size_t> expected(count);
    for (std::size_t place = 0; place < count; ++place) expected[place] = place;
    EXPECT_EQ(delivered, expected);
    EXPECT_LE(most_waiting, slots);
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
    std::atomic<std::size_t> begun = 0;
    std::size_t last_delivered = 0;
    work_in_order(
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

TEST(OrderedWorkFailed, ThrowsWhatTheWorkThrewWhenItsTurnComesAndDeliversNothingAfter) {
    std::size_t last_delivered = 0;
    EXPECT_THROW(work_in_order(
                     100, 4, 8,
                     [](std::size_t place, std::size_t) {
                         uneven_work(place);
                         if (place == 33) throw std::runtime_error("place 33");
                     },
                     [&](std::size_t place, std::size_t) {
                         last_delivered = place;
                         return true;
                     }),
                 std::runtime_error);
    EXPECT_EQ(last_delivered, 32);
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
