#pragma once
// The motion path command.

void cmdAniPath();
