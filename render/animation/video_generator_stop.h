#pragma once
// The end of the dialog's video generator when no complete recording is to be kept.
struct VideoOutput;

// Marks what the generator wrote as abandoned, so that no file is left under the chosen name, and
// deletes it; nothing when there is none.
void stopVideoGenerator(VideoOutput& video);
