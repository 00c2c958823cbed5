// A window that shows a picture taken of the composed screen. Scenes whose subject only
// exists on the screen - translucent windows over others, a splash cut to its shape, frames
// a worker drew straight into a window - are photographed and handed to the gallery as
// such a window, so they are captured like every other scene.
#pragma once

#include <talix/host_capture.h>
#include <windows.h>

namespace talix::gallery {

// A hidden popup at (0, 0) the size of `image` that paints it; null when it cannot be
// made. The image is kept until the window is destroyed.
HWND MakeSnapshotWindow(const talix::host::CapturedImage& image);

// The screen's pixels in `rect` (screen coordinates), composed now.
talix::host::CapturedImage PhotographScreen(const RECT& rect);

}  // namespace talix::gallery
