// CQuorGdiplusSession: GDI+ held started while a skin draws with it, whether or not the
// host started it (start-ups are counted, so the host's own session is left alone).
#pragma once

#include <gdiplus.h>

class CQuorGdiplusSession {
 public:
  CQuorGdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    m_bStarted = Gdiplus::GdiplusStartup(&m_Token, &input, nullptr) == Gdiplus::Ok;
  }
  ~CQuorGdiplusSession() {
    if (m_bStarted) Gdiplus::GdiplusShutdown(m_Token);
  }
  CQuorGdiplusSession(const CQuorGdiplusSession&) = delete;
  CQuorGdiplusSession& operator=(const CQuorGdiplusSession&) = delete;

 private:
  ULONG_PTR m_Token = 0;
  bool m_bStarted = false;
};
