// _beginthreadex and _endthreadex over the platform's threads.
#include <win/process.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

unsigned ReturnsItsArgument(void* argument) {
  return static_cast<unsigned>(reinterpret_cast<uintptr_t>(argument));
}

unsigned EndsEarly(void* ranPastEnd) {
  _endthreadex(17);
  static_cast<std::atomic<bool>*>(ranPastEnd)->store(true);
  return 0;
}

TEST(BeginThreadEx, GivesAWaitableThreadWithTheRoutinesResult) {
  unsigned id = 0;
  uintptr_t thread = _beginthreadex(nullptr, 0, ReturnsItsArgument,
                                    reinterpret_cast<void*>(uintptr_t(1234)), 0, &id);
  ASSERT_NE(thread, 0u);
  EXPECT_NE(id, 0u);
  HANDLE handle = reinterpret_cast<HANDLE>(thread);
  EXPECT_EQ(GetThreadId(handle), id);
  ASSERT_EQ(WaitForSingleObject(handle, 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(handle, &code));
  EXPECT_EQ(code, 1234u);
  EXPECT_TRUE(CloseHandle(handle));
}

TEST(BeginThreadEx, EndThreadExEndsTheThreadWithItsCode) {
  std::atomic<bool> ranPastEnd{false};
  HANDLE handle = reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 0, EndsEarly, &ranPastEnd, CREATE_SUSPENDED, nullptr));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_TIMEOUT) << "created suspended";
  EXPECT_EQ(ResumeThread(handle), 1u);
  ASSERT_EQ(WaitForSingleObject(handle, 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(handle, &code));
  EXPECT_EQ(code, 17u);
  EXPECT_FALSE(ranPastEnd);
  CloseHandle(handle);
}

TEST(BeginThreadEx, RefusesANullRoutine) {
  errno = 0;
  EXPECT_EQ(_beginthreadex(nullptr, 0, nullptr, nullptr, 0, nullptr), 0u);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
