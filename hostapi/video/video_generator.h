#pragma once
// The host's video generator, library "NyAnimationVideo.dll": writes the frames of a recording into a
// video file. Its export `InitializeCVideoGenerator` makes one generator; the caller owns it and ends it
// with Delete(1).
//
// A recording: set the frame rate, frame count, format, frame size and file name, then hand in the
// frames one by one. The file is written beside the chosen name and put in its place only when the
// generator is deleted after a complete recording, so a recording that fails or is abandoned leaves
// whatever file had that name before untouched:
// - a frame that is refused or cannot be written stops the recording (AddFrame answers nonzero, and
//   every later frame too); the generator is then deleted and nothing is written under the name;
// - a recording the caller stops for its own reasons (a cancel, a frame it could not draw) is marked
//   with AbandonRecording before the generator is deleted, with the same result;
// - deleting the generator otherwise finishes the file, as long as at least one frame was accepted.
// The settings apply when the first frame comes; changing them afterwards does not touch that recording.
//
// Frames are 32-bit bitmaps of exactly the frame size, handed in as the recorder copies them from the
// host's images (B, G, R, A, top row first): with blue and red exchanged, so that a frame's pixels are
// R, G, B, A in memory; and for AVI, WMV and MPG with the top line of the bitmap at the top of the
// picture, for MOV upside down (the bitmap's top line is the bottom of the picture). The generator
// writes every format upright in its true colours from frames of that kind.
#include <string>

#include "hostapi/win/gdi_bitmap.h"

// Format numbers of SetFormat.
enum CVideoFormat : int {
  kVideoFormatAvi = 1,
  kVideoFormatWmv = 2,
  kVideoFormatMpg = 3,
  kVideoFormatMov = 4
};

// AddFrame's answers; anything but kVideoFrameAccepted stops the recording.
enum CVideoFrameAnswer : int {
  kVideoFrameAccepted = 0,
  // Format, frame rate (1 to 60), frame size (even, positive) or file name missing or unusable.
  kVideoFrameBadSettings = 1,
  // Not a bitmap, or not of the frame size.
  kVideoFrameRefused = 2,
  // The file could not be made or written, or the encoder failed.
  kVideoFrameWriteFailed = 3,
  // The recording had already stopped.
  kVideoFrameAfterStop = 4,
};

class CVideoGenerator {
 public:
  // Finishes (or discards, see above) the file; with bit 0 of the flag set the generator is freed too.
  virtual void Delete(int flag) = 0;
  // The caller keeps the bitmap and deletes it afterwards.
  virtual int AddFrame(HBITMAP bitmap) = 0;
  // True when the format (CVideoFormat) can be written; an unsupported one is not taken.
  virtual bool SetFormat(int format) = 0;
  virtual void SetFrameRate(int framesPerSecond) = 0;
  // The number of frames the caller means to hand in; the file is whole with fewer as well.
  virtual void SetFrameCount(int frames) = 0;
  virtual void SetFrameSize(int width, int height) = 0;
  // A host path (either separator, drive letters as the host's file layer maps them).
  virtual void SetFileName(std::wstring fileName) = 0;
  // The recording is not to be kept: the next Delete removes what was written.
  virtual void AbandonRecording() = 0;
  // Finishes the file of the recording now, as Delete would: true when the video is in its place.
  // Afterwards Delete has nothing more to finish.
  virtual bool FinishRecording() = 0;
  // Why the recording stopped or its file could not be finished, in words for the user ("the disk is
  // full", ...); empty while nothing failed.
  virtual std::wstring FailureReason() const = 0;

 protected:
  ~CVideoGenerator() = default;
};

// The type of the export `InitializeCVideoGenerator`: a new generator, null when none can be made.
using InitializeCVideoGeneratorFunction = CVideoGenerator* (*)();
