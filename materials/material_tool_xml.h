#pragma once
// The tool data of a material tool: the material's legacy XML and how it goes into a tool. This is
// the least XML that names the material ("Material" holding a "StandardMtl" named after it); the
// material XML exporter takes the place of both functions, and only this file changes then.
#include "hostapi/com/bstr.h"

struct IXMLDOMNode;

// 1 with the XML text of the working database's material of the name (the caller frees it); 0 for a
// null name or no such material.
int exportMaterialXmlByName(const wchar_t* name, BSTR* xml);
// Loads the text (always freed) and copies its document element into the tool data: 1 done; 0 for
// no tool data, a text that does not load, or a copy that fails.
int writeToolXml(IXMLDOMNode* toolData, BSTR xml);
