#include "bench/common/pixman_box.h"

#include <cstdlib>

namespace talix::bench {

namespace {

// pixman moves each box to the nearest of 2^bits phases of a source pixel. Destination
// centres fall on multiples of 1/64 at the scales measured (480 -> 1024 has a step of
// 15/32); 256 phases keep every result within 2 of ours on random pixels, where 64 phases
// (rounded to the middle of each phase) still moved some by 8.
constexpr int kSubsampleBits = 8;

}  // namespace

void SetBoxScale(pixman_image_t* source, int sourceWidth, int sourceHeight, int targetWidth,
                 int targetHeight) {
  const pixman_fixed_t sx = pixman_double_to_fixed(double(sourceWidth) / targetWidth);
  const pixman_fixed_t sy = pixman_double_to_fixed(double(sourceHeight) / targetHeight);
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, sx, sy);
  pixman_image_set_transform(source, &transform);
  int count = 0;
  pixman_fixed_t* params = pixman_filter_create_separable_convolution(
      &count, sx, sy, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
      PIXMAN_KERNEL_BOX, kSubsampleBits, kSubsampleBits);
  pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
  free(params);
  pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
}

}  // namespace talix::bench
