#pragma once
// The units a render needs before it starts: photometric lights want real-world insertion units,
// and the renderer lights a scene best in photometric units.
class NyDbDatabase;

// Whether the drawing holds a light source of its own (a distant, point, spot or web light).
bool drawingHasLights(NyDbDatabase* database);

// Reads LIGHTINGUNITS and INSUNITS (false when either cannot be read). With photometric lighting
// and no insertion units, and modal windows allowed, offers to set the units: the second button
// stops the render; otherwise INSUNITS becomes inches (American units) or metres (international),
// and false when that cannot be set. With lights in generic units, and modal windows allowed, says
// that photometric units light better. True when the render may go on.
bool checkRenderUnits(NyDbDatabase* database);
