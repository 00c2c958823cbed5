// CPNGAnimation: the controlling side (setters, start, stop) and the worker thread.
#include "image/PNGAnimation.h"

#include <new>

CPNGAnimation::CPNGAnimation() = default;

CPNGAnimation::~CPNGAnimation() { DeleteAnimation(); }

bool CPNGAnimation::Fail(Error error) {
  m_nLastError = error;
  return false;
}

bool CPNGAnimation::InitializeBitmaps() {
  try {
    m_frames.assign(static_cast<size_t>(m_nFrameCount), nullptr);
  } catch (const std::bad_alloc&) {
    m_frames.clear();
    return Fail(kNoMemory);
  }
  return true;
}

bool CPNGAnimation::SetAnimationMembers(int frameCount, int interval, int reverse) {
  // The worker reads the frame array and the interval without the controlling thread.
  if (m_hThread) return Fail(kThreadExists);
  if (frameCount < 1) return Fail(kNoFrames);
  m_nFrameCount = frameCount;
  m_nInterval = interval < 0 ? 0 : interval;
  m_bReverse = reverse;
  if (m_nCurrentFrame >= frameCount) m_nCurrentFrame = frameCount - 1;
  if (!InitializeBitmaps()) return false;
  m_nLastError = kNoError;
  return true;
}

bool CPNGAnimation::SetBitmapHandles(int index, HBITMAP frame) {
  if (!frame) return Fail(kNullBitmap);
  if (index < 0 || index >= static_cast<int>(m_frames.size())) return Fail(kBadIndex);
  std::lock_guard<std::mutex> lock(m_frameLock);  // not while the worker draws it
  m_frames[static_cast<size_t>(index)] = frame;
  m_nLastError = kNoError;
  return true;
}

bool CPNGAnimation::SetStartupFrame(int frame) {
  if (frame < 0 || frame > m_nFrameCount - 1) return Fail(kBadStartupFrame);
  std::lock_guard<std::mutex> lock(m_frameLock);
  m_nCurrentFrame = frame;
  m_nLastError = kNoError;
  return true;
}

void CPNGAnimation::SetAnimationCoordinates(POINT at) {
  std::lock_guard<std::mutex> lock(m_frameLock);
  m_nX = at.x;
  m_nY = at.y;
}

bool CPNGAnimation::SetDestinationWindow(HWND* destination) {
  if (!destination) return Fail(kNullDestination);
  m_phDestination = destination;
  m_nLastError = kNoError;
  return true;
}

bool CPNGAnimation::Launch(bool once) {
  if (!m_phDestination) return Fail(kNullDestination);
  if (m_frames.empty()) return Fail(kNoFrames);
  if (!m_frames[0]) return Fail(kNullBitmap);
  if (!m_hStopEvent) m_hStopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!m_hStopEvent) return Fail(kNoMemory);
  ResetEvent(m_hStopEvent);
  m_bRunning = true;
  m_bPlayOnce = once;
  m_hThread = CreateThread(nullptr, 0, &CPNGAnimation::AnimationThread, this, 0, nullptr);
  if (!m_hThread) return Fail(kNoMemory);
  m_bState = true;
  m_nLastError = kNoError;
  return true;
}

bool CPNGAnimation::StartAnimation() {
  if (m_hThread) return Fail(kThreadExists);
  return Launch(false);
}

bool CPNGAnimation::PlayOnce() {
  if (m_hThread) RemoveThread();
  return Launch(true);
}

// Ends the worker and waits for it: it waits on the stop event between frames, so it
// ends within one frame's drawing.
bool CPNGAnimation::RemoveThread() {
  if (!m_hThread) return Fail(kNoThread);
  m_bRunning = false;
  SetEvent(m_hStopEvent);
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  m_bState = false;
  return true;
}

bool CPNGAnimation::StopAnimation() {
  if (!RemoveThread()) return false;
  CloseHandle(m_hStopEvent);
  m_hStopEvent = nullptr;
  m_nLastError = kNoError;
  return true;
}

bool CPNGAnimation::DeleteAnimation() {
  bool stopped = StopAnimation();
  if (m_hStopEvent) {  // made by a start whose thread could not be created
    CloseHandle(m_hStopEvent);
    m_hStopEvent = nullptr;
  }
  m_frames.clear();
  m_frames.shrink_to_fit();
  m_bRunning = false;
  return stopped;
}

int CPNGAnimation::GetLastBitmapIndex() {
  std::lock_guard<std::mutex> lock(m_frameLock);
  return m_nCurrentFrame;
}

HBITMAP CPNGAnimation::GetLastBitmapHandle() {
  std::lock_guard<std::mutex> lock(m_frameLock);
  if (m_nCurrentFrame < 0 || m_nCurrentFrame >= static_cast<int>(m_frames.size()))
    return nullptr;
  return m_frames[static_cast<size_t>(m_nCurrentFrame)];
}
