// Work on many items spread over threads, its results taken in the order of the items, with a
// bounded number of them waiting at any time.
#pragma once

// Private to cli, quillmark's front end: no other module calls it.
#if !defined(QMARK_MODULE_CLI) && !defined(QMARK_TESTS)
#error "cli/ordered_work.hpp is private to its module"
#endif

#include <cstddef>
#include <functional>

// Calls work(place, slot) for every place in [0, count), on `threads` threads of its own, and
// deliver(place, slot) for each on the calling thread, in the order of the places, as soon as that
// place's work is done. slot, in [0, slots), names the storage of the place's result, the caller's:
// no other place is given that slot until deliver has returned. So at most `slots` results exist
// at once, and a thread runs at most `slots` places ahead of the oldest place not yet delivered.
//
// When deliver answers false no further place is begun; those under way are finished, not
// delivered. An exception thrown by work is thrown again from here when its place's turn to be
// delivered comes, once every thread has stopped. One thread is a thread of its own too, so that
// the calling thread's delivering (writing out) goes on while the next place is worked on; with
// no thread, or one place, everything runs on the calling thread: work then deliver, in turn.
void work_in_order(std::size_t count, unsigned threads, std::size_t slots,
                   const std::function<void(std::size_t place, std::size_t slot)>& work,
                   const std::function<bool(std::size_t place, std::size_t slot)>& deliver);

// The same, except that each place is delivered by the thread that worked on it, as soon as every
// place before it has been delivered: so what a place made is still in that processor's caches
// when it is written out (handing a large output to another thread to write cost as much again
// as the making). At most `jobs` places are worked on at once, fewer while delivering is the
// slower (as many as keep it busy), on `slots` threads (the calling thread among them), each
// holding one place's result, in a slot of its own, from its work until its delivery. A thread
// done with its work waits for its turn while another works on the next place, so that even one
// job's writing goes on beside the next game's making. Stopping and failures are as above; an
// exception thrown by deliver is carried back the same way.
void work_and_deliver_in_order(std::size_t count, unsigned jobs, std::size_t slots,
                               const std::function<void(std::size_t place, std::size_t slot)>& work,
                               const std::function<bool(std::size_t place, std::size_t slot)>& deliver);
