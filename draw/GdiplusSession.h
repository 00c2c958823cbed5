// GdiplusSession: GDI+ held started for the life of the object, whether or not the host
// started it. Start-up is counted, so nesting sessions (or a host's own start-up) is fine.
// Header only; library code that draws with the flat GDI+ functions opens one around the
// drawing.
#pragma once

#include <gdiplus.h>

class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSession() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

  bool Started() const { return started_; }

 private:
  ULONG_PTR token_ = 0;
  bool started_ = false;
};
