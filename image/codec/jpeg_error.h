// libjpeg error handling that jumps back to the caller instead of exiting the process.
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace talix::image {

struct JpegErrorJump {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = "";  // libjpeg's text for the error that jumped
  bool endedEarly = false;             // libjpeg warned that the data ran out
};

// Installs the jumping handler; the caller sets `jump` with setjmp before any library call.
inline jpeg_error_mgr* InstallJpegErrorJump(JpegErrorJump* error) {
  jpeg_std_error(&error->manager);
  error->manager.error_exit = [](j_common_ptr info) {
    auto* self = reinterpret_cast<JpegErrorJump*>(info->err);
    info->err->format_message(info, self->message);
    longjmp(self->jump, 1);
  };
  error->manager.output_message = [](j_common_ptr) {};
  error->manager.emit_message = [](j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
      reinterpret_cast<JpegErrorJump*>(info->err)->endedEarly = true;
  };
  return &error->manager;
}

}  // namespace talix::image
