#include "platform/app/child_processes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/storage/storage.h"

namespace zeno {
namespace {

class ChildProcessesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("zeno-children-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path File(const std::string& name) const { return folder_ / name; }

  std::filesystem::path folder_;
};

// Several children at once, each reported once by the caller's id with its own exit status and its
// output and errors in its own files.
TEST_F(ChildProcessesTest, ReportsEachChildWithItsStatusAndOutput) {
  ChildProcesses children;
  for (int id = 0; id < 3; ++id)
    ASSERT_TRUE(children.Start(id, "/bin/sh",
                               {"-c", "echo out $0; echo err $0 >&2; exit $0", std::to_string(id)},
                               File(std::to_string(id) + ".out"), File(std::to_string(id) + ".err")));
  EXPECT_EQ(children.running(), 3);
  std::set<int> seen;
  while (const auto ended = children.WaitForOne()) {
    EXPECT_EQ(ended->status, ended->id);
    EXPECT_TRUE(seen.insert(ended->id).second);
    const std::string id = std::to_string(ended->id);
    EXPECT_EQ(storage::ReadFile(File(id + ".out")).value_or(""), "out " + id + "\n");
    EXPECT_EQ(storage::ReadFile(File(id + ".err")).value_or(""), "err " + id + "\n");
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(children.running(), 0);
}

// A program that cannot be started, or files that cannot be written, fail the start; a child
// killed by a signal ends with -1.
TEST_F(ChildProcessesTest, FailuresAreReportedNotHidden) {
  ChildProcesses children;
  EXPECT_FALSE(children.Start(0, File("no-such-program"), {}, File("a.out"), File("a.err")));
  EXPECT_FALSE(children.Start(1, "/bin/sh", {"-c", "true"}, File("missing/a.out"), File("a.err")));
  EXPECT_EQ(children.running(), 0);
  EXPECT_FALSE(children.WaitForOne());
  ASSERT_TRUE(children.Start(2, "/bin/sh", {"-c", "kill -9 $$"}, File("b.out"), File("b.err")));
  const auto ended = children.WaitForOne();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->status, -1);
  EXPECT_FALSE(ChildProcesses::ThisProgram().empty());
}

}  // namespace
}  // namespace zeno
