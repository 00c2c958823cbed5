// CPNGAnimation's worker: one memory DC for the run, one window DC per frame (released
// at once), the frame selected only while it is copied.
#include "image/PNGAnimation.h"

bool CPNGAnimation::AdvanceLocked() {
  int last = static_cast<int>(m_frames.size()) - 1;
  if (m_bReverse) {
    if (m_nCurrentFrame > 0 && m_nCurrentFrame <= last) {
      --m_nCurrentFrame;
      return true;
    }
    m_nCurrentFrame = last;
    return false;
  }
  if (m_nCurrentFrame >= 0 && m_nCurrentFrame < last) {
    ++m_nCurrentFrame;
    return true;
  }
  m_nCurrentFrame = 0;
  return false;
}

void CPNGAnimation::DrawFrameLocked(HWND target, HDC memoryDc) {
  HBITMAP frame = m_frames[static_cast<size_t>(m_nCurrentFrame)];
  BITMAP size;
  if (!frame || !IsWindow(target) || !GetObjectW(frame, sizeof size, &size)) return;
  HDC windowDc = GetDC(target);
  if (!windowDc) return;
  if (HGDIOBJ previous = SelectObject(memoryDc, frame)) {
    BitBlt(windowDc, m_nX, m_nY, size.bmWidth, size.bmHeight, memoryDc, 0, 0,
           SRCCOPY | NOMIRRORBITMAP);
    SelectObject(memoryDc, previous);
  }
  ReleaseDC(target, windowDc);
}

bool CPNGAnimation::DrawNextFrame(HWND target, HDC memoryDc) {
  std::lock_guard<std::mutex> lock(m_frameLock);
  if (m_frames.empty()) return false;
  if (!AdvanceLocked() && m_bPlayOnce) m_bRunning = false;
  DrawFrameLocked(target, memoryDc);
  return m_bRunning;
}

DWORD WINAPI CPNGAnimation::AnimationThread(void* parameter) {
  auto* animation = static_cast<CPNGAnimation*>(parameter);
  HWND desktop = GetDesktopWindow();
  HDC screen = GetDC(desktop);
  HDC memoryDc = CreateCompatibleDC(screen);
  ReleaseDC(desktop, screen);
  HWND target = *animation->m_phDestination;  // read once, when the run starts
  while (animation->m_bRunning) {
    animation->DrawNextFrame(target, memoryDc);
    // The interval, cut short when the controlling thread asks the run to stop.
    WaitForSingleObject(animation->m_hStopEvent, static_cast<DWORD>(animation->m_nInterval));
  }
  DeleteDC(memoryDc);
  return 0;
}
