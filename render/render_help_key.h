#pragma once
// F1 during the render prompts and the render opens the host's help on the render topic of the
// moment.

// The help topic of the running render prompt or render ("RENDER_CLI", "RENDERCROP", "RENDER"),
// null when none runs.
extern const wchar_t* renderHelpTopic;

// Installs the key filter among the host's message filters; false when it cannot be installed.
bool installRenderHelpFilter();
// Clears the topic and takes the filter off the host's message filters.
bool removeRenderHelpFilter();
