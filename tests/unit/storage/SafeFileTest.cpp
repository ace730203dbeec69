// Changing a file in place, for one that cannot be replaced: a write that fails midway leaves the
// old bytes, and shorter and longer ones take the file's place whole.

#include "support/Child.h"
#include "support/TempFolder.h"

#include "storage/PosixFile.h"
#include "storage/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>

using namespace storage;

namespace {

TEST(SafeFile, AFailedRewriteInPlaceLeavesTheOldBytes) {
  const TTempFolder folder;
  const std::string path = folder.File("tarvin.ini");
  const std::string old(100, 'o');
  WriteBytes(path, old);
  // A limit on the file's size lets part of the new bytes in, and then refuses.
  EXPECT_EQ(InChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              TPosixFile file;
              if (file.Open(path, O_RDWR) != 0) {
                return 2;
              }
              const rlimit limit{150, 150};
              ::setrlimit(RLIMIT_FSIZE, &limit);
              return RewriteInPlace(file, old, std::string(300, 'n')) == EFBIG ? 0 : 1;
            }),
            0);
  EXPECT_EQ(ReadBytes(path), old);

  // Shorter and longer ones take the file's place whole.
  for (const std::size_t size : {std::size_t{20}, std::size_t{5000}}) {
    TPosixFile file;
    ASSERT_EQ(file.Open(path, O_RDWR), 0);
    const std::string bytes(size, 'n');
    ASSERT_EQ(RewriteInPlace(file, ReadBytes(path), bytes), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

} // namespace
