// CPNGAnimation: plays equal-sized frames into a window from a worker thread of its own,
// so the animation keeps running while the user-interface thread is busy (the progress
// dialog's busy indicator).
//
// Use:
//   CPNGAnimation animation;
//   animation.SetAnimationMembers(8, 60, FALSE);        // 8 frames, 60 ms apart, forward
//   for (int i = 0; i < 8; ++i) animation.SetBitmapHandles(i, frames[i]);
//   animation.SetAnimationCoordinates(POINT{10, 10});
//   animation.SetDestinationWindow(&m_hWnd);            // read when the thread starts
//   animation.StartAnimation();                         // loops until StopAnimation
//   ...
//   animation.StopAnimation();                          // returns once the thread ended
//
// The caller owns the frames; the animation keeps their handles only. The frame is
// advanced before it is drawn, so a pass forward from frame 0 shows 1, 2, ..., count-1, 0.
// Frames are copied with NOMIRRORBITMAP, so a right-to-left window does not flip them.
//
// Threads: the worker only draws; every other call belongs to one controlling thread.
// Stopping wakes the worker from its wait between frames and joins it, so nothing the
// worker uses is released while it runs. SetBitmapHandles may swap a frame while the
// animation plays: once it returns, the old frame is neither selected nor drawn again, and
// the caller may delete it. Empty frame slots draw nothing.
//
// Refused (false, with the error code): starting without a destination (4), without
// frames (6) or without frame 0 (2); a frame count below 1 (6); a negative startup frame
// (7); changing the frame count while a thread exists (1).
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

class TALIX_LIB_API CPNGAnimation {
 public:
  enum Error {
    kNoError = 0,
    kThreadExists = 1,
    kNullBitmap = 2,
    kNoThread = 3,
    kNullDestination = 4,
    kNoMemory = 5,
    kNoFrames = 6,
    kBadStartupFrame = 7,
    kBadIndex = 8,
  };

  CPNGAnimation();
  virtual ~CPNGAnimation();
  CPNGAnimation(const CPNGAnimation&) = delete;
  CPNGAnimation& operator=(const CPNGAnimation&) = delete;

  bool SetAnimationMembers(int frameCount, int interval, int reverse);
  bool SetBitmapHandles(int index, HBITMAP frame);
  bool SetStartupFrame(int frame);
  void SetAnimationCoordinates(POINT at);
  bool SetDestinationWindow(HWND* destination);
  bool StartAnimation();
  bool PlayOnce();
  bool StopAnimation();
  bool DeleteAnimation();

  bool GetAnimationState() const { return m_bState; }
  int GetLastBitmapIndex();
  HBITMAP GetLastBitmapHandle();
  int GetLastError() const { return m_nLastError; }

  static DWORD WINAPI AnimationThread(void* animation);

  // One step of the worker: advances the current frame and draws it into `target` through
  // `memoryDc`. False when the pass of a play-once run has ended. Public for the
  // benchmark, which times exactly what the worker does per frame.
  bool DrawNextFrame(HWND target, HDC memoryDc);

 private:
  bool InitializeBitmaps();
  bool RemoveThread();
  bool Fail(Error error);
  bool Launch(bool once);
  // Advances m_nCurrentFrame; returns false when a pass has just ended. Needs m_frameLock.
  bool AdvanceLocked();
  void DrawFrameLocked(HWND target, HDC memoryDc);

  HWND* m_phDestination = nullptr;
  std::vector<HBITMAP> m_frames;  // guarded by m_frameLock while a thread exists
  std::atomic<bool> m_bRunning{true};
  std::atomic<bool> m_bPlayOnce{false};
  int m_nX = 0;
  int m_nY = 0;
  int m_nInterval = 0;
  int m_nFrameCount = 0;
  int m_nCurrentFrame = 0;  // guarded by m_frameLock while a thread exists
  int m_bReverse = 0;
  HANDLE m_hStopEvent = nullptr;  // set to wake the worker when it must stop
  int m_nLastError = kNoError;
  bool m_bState = false;
  HANDLE m_hThread = nullptr;
  std::mutex m_frameLock;
};
