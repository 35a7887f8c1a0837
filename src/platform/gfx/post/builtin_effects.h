#pragma once

// The stack's own effects. Those that only change colours and coordinates draw nothing of their own: they set their
// values on the final pass, which draws all of them at once (see UberPass).

#include "platform/gfx/post/effects/ambient_occlusion.h"
#include "platform/gfx/post/effects/auto_exposure.h"
#include "platform/gfx/post/effects/bloom.h"
#include "platform/gfx/post/effects/chromatic_aberration.h"
#include "platform/gfx/post/effects/color_grading.h"
#include "platform/gfx/post/effects/depth_of_field.h"
#include "platform/gfx/post/effects/grain.h"
#include "platform/gfx/post/effects/lens_distortion.h"
#include "platform/gfx/post/effects/motion_blur.h"
#include "platform/gfx/post/effects/screen_space_reflections.h"
#include "platform/gfx/post/effects/vignette.h"
