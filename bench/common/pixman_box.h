// pixman set up to do what our HALFTONE box filter does: each destination pixel the
// average of the source area under it, weighted by coverage. That is pixman's separable
// convolution of a box pixel (BOX reconstruction) with a box of the scale's width (BOX
// sampling): a tap's weight is how much of the source pixel the box covers. Enough subsample
// phases are asked for that every box sits where ours does at the scales measured here.
#pragma once

#include <pixman.h>

namespace talix::bench {

// Makes `source` (sourceWidth x sourceHeight) scale into targetWidth x targetHeight by area
// averaging when composited, edges repeated.
void SetBoxScale(pixman_image_t* source, int sourceWidth, int sourceHeight, int targetWidth,
                 int targetHeight);

}  // namespace talix::bench
