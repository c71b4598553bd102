#pragma once
// The rules that keep the frame rate, the number of frames and the duration of an animation in step.
#include <string>

// The motion path object keeps the frame count in 16 bits.
inline constexpr int kMaxStoredFrames = 65535;
inline constexpr int kMinFrameRate = 1;
inline constexpr int kMaxFrameRate = 60;

// The frame rate and the frame count of the animation, exchanged with their edits.
struct FrameTiming {
  int frameRate = 0;
  int frames = 0;
};

// The value of the text's leading whole number (after blanks and a sign); 0 when there is none.
int leadingInteger(const std::wstring& text);
// The value of the text's leading decimal number; 0 when there is none.
double leadingNumber(const std::wstring& text);
bool isValidFrameRate(int rate);
// rate x duration rounded up to a whole frame when the product has a fraction, computed exactly on
// the duration's decimal text (30 x 8.30 is 249, not 250); 0 for a duration that is no positive
// number. Large products saturate at a value above kMaxStoredFrames.
long long framesForDuration(int rate, const std::wstring& durationText);
// frames ÷ rate written "%5.2f".
std::wstring durationText(double seconds);
