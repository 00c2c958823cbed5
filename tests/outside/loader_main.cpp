// The test binary's entry point. With --child set-event NAME it is the other process of
// the watcher tests and runs no test of its own.
#include <gtest/gtest.h>

#include <cstring>

namespace talix::testing {
int RunSetEventChild(int argc, char** argv);
}

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
    return std::strcmp(argv[2], "set-event") == 0 ? talix::testing::RunSetEventChild(argc - 3, argv + 3) : 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
