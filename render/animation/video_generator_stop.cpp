/*
 * Gives up a recording early: it is abandoned first, then the generator is deleted.
 */
#include "render/animation/video_generator_stop.h"

#include "render/animation/video_formats.h"

void stopVideoGenerator(VideoOutput& video) {
  if (video.generator == nullptr) {
    return;
  }
  video.generator->AbandonRecording();
  video.generator.reset();
}
