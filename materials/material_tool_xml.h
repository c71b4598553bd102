#pragma once
// The tool data of a material tool: the material's legacy XML and how it goes into a tool, from the
// material exchange.
#include "exchange/material_tool_xml.h"
