#pragma once
// The host's messages kept flowing while a render is waited for, so that its windows repaint and the
// user can press Escape.

// Handles one message of the host's queue when one is waiting; false when none was.
bool pumpRenderMessages();
