#pragma once
// Light and sun commands.

void LightListCommand();
void LightListCloseCommand();
void SunPropertiesCommand();
void SunPropertiesCloseCommand();
void ConvertOldLightsCommand();
