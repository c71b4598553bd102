#pragma once
// The output name of a render that is not saved, so that whoever saves the job's image later
// has a name to offer.
#include <optional>
#include <string>

// "<document name>-Temp<job id, at least four digits>", with the document's file name without
// folder and extension; empty when the job has no document or its file name cannot be split.
std::wstring makeTempImageName(const std::optional<std::wstring>& documentFileName, int jobId);

class RenderJob;

// Gives the job's output settings the temporary name of its document and id; whether they save is
// left as it is.
void makeTempImageName(RenderJob& job);
