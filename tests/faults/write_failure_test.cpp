// A disk that fills up while the report is written: the run stops there and says so, leaves no
// partial report behind, and never claims to be done; a limit the report just fits is no failure.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "app/console_texts.hpp"
#include "fault_run.hpp"
#include "sample_saves.hpp"

namespace {
const std::string WRITE_ABORT = "\n Could not write SAVE1.DMP!!\tDump aborted.\n";

// The full game writes every record of every table: its report is the longest there is.
const FaultRun& complete_dump() {
    static const FaultRun complete = dump_save(as_text(full_game().bytes()));
    return complete;
}

// A file size limit, counted from the start of the report or back from its complete size.
struct Limit {
    std::size_t bytes;
    bool short_of_complete = false;

    std::size_t in_bytes(std::size_t complete) const { return short_of_complete ? complete - bytes : bytes; }
};
void PrintTo(const Limit& limit, std::ostream* out) {
    *out << limit.bytes << (limit.short_of_complete ? " bytes short of the complete report" : " bytes");
}

class FullDisk : public testing::TestWithParam<Limit> {};

TEST_P(FullDisk, AbortsTheDumpAndLeavesNoPartialReport) {
    const FaultRun& complete = complete_dump();
    ASSERT_EQ(complete.run.exit_status, 0);
    const std::size_t limit = GetParam().in_bytes(complete.report.size());

    const FaultRun cut = dump_save(as_text(full_game().bytes()), {.file_size_limit = limit});
    const std::string progress = complete.run.out.substr(0, complete.run.out.size() - DONE.size());
    // The run stops at the failed write: the progress shown so far, then only the abort message.
    ASSERT_TRUE(cut.run.out.ends_with(WRITE_ABORT)) << cut.run.out;
    const std::string shown = cut.run.out.substr(0, cut.run.out.size() - WRITE_ABORT.size());
    EXPECT_TRUE(progress.starts_with(shown)) << shown;
    EXPECT_NE(shown.find("\n Creating SAVE1.DMP..."), std::string::npos);
    EXPECT_EQ(cut.run.exit_status, 1);
    EXPECT_EQ(cut.files, std::vector<std::string>{"SAVE1.GAM"}) << "no report, not even a partial one";
}

// Nothing at all, inside the first header, at and around the sizes writes come in, and one
// byte short of the whole report.
INSTANTIATE_TEST_SUITE_P(Limits, FullDisk,
                         testing::Values(Limit{0}, Limit{1}, Limit{9}, Limit{4095}, Limit{4096}, Limit{65536},
                                         Limit{65537}, Limit{1, true}),
                         [](const testing::TestParamInfo<Limit>& test) {
                             return (test.param.short_of_complete ? "short_of_complete_by_" : "limit_") +
                                    std::to_string(test.param.bytes);
                         });

TEST(RoomyDisk, ReportThatJustFitsIsComplete) {
    const FaultRun& complete = complete_dump();
    for (const std::size_t room : {complete.report.size(), complete.report.size() + 1}) {
        const FaultRun fitted = dump_save(as_text(full_game().bytes()), {.file_size_limit = room});
        EXPECT_EQ(fitted.run.out, complete.run.out) << room;
        EXPECT_EQ(fitted.run.exit_status, 0) << room;
        EXPECT_EQ(fitted.report, complete.report) << room;
    }
}
}  // namespace
