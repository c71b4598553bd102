#include "materials/material_reactors.h"

void onAssetGoodbye(torvelin::platform::assets::IAssetInstance* /*asset*/) {}
