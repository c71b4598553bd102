#pragma once
// The output questions of a command-line render: the destination and, for a window, its size and
// output file. They fill a render global (the job's copy); nothing else changes.
#include <string>

class NyDbRenderGlobal;

inline constexpr int kPromptCancelled = 180;

enum class OutputSide { kWidth, kHeight };

// 0 with the value (Enter: 800 wide, 600 high), or 180 when cancelled or not answered with an
// integer. An integer outside 1 to 4096 is refused and asked again.
int promptOutputSize(OutputSide side, int& value);
// 0 with the name to save to as entered (empty: do not save), or 180 when cancelled.
int promptOutputFile(std::wstring& name);
// The destination question and what follows it; 0 with the answers in `global`, 180 when cancelled.
int promptRenderOutput(NyDbRenderGlobal& global);
