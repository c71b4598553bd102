#pragma once
// The glue between a tool's material XML and drawing materials: export of a material into legacy XML
// text and into a tool's data, import of a tool's material into a drawing material, and the reset of
// a material's legacy channels. 1 for success, 0 for failure unless said otherwise.
#include "hostapi/com/bstr.h"
#include "hostapi/db/object_id.h"
#include "hostapi/msxml/msxml6.h"

class NyDbDatabase;
class NyDbMaterial;

// The legacy material XML text of a material open for read.
int exportMaterialXml(const NyDbMaterial* material, BSTR* text);
int exportMaterialXmlById(const NyDbObjectId& materialId, BSTR* text);
// The material of that name in the working database.
int exportMaterialXmlByName(const wchar_t* name, BSTR* text);
// Replaces the children of the tool data (a node or a document) by the document element of the
// text; a text that does not load leaves the tool data as it was. Frees the text in every case.
int writeToolXml(IXMLDOMNode* toolData, BSTR text);
int writeToolXml(IXMLDOMDocument* toolData, BSTR text);

// Makes or reuses the material named after the tool in the database and imports the tool's material
// into it; the id goes out (null until the material exists). A COM error ends it with 0.
int importToolMaterial(NyDbDatabase* database, IXMLDOMNode* toolDataNode, NyDbObjectId& materialId);
// Imports a "Material" node into an existing material, after resetting its legacy channels; 0 when
// the material is not found, cannot be locked or opened, or the import fails.
int importMaterialXml(IXMLDOMNode* materialNode, const NyDbObjectId& materialId);
// A material of that name (made now with an empty description, or there already).
int newDrawingMaterialNoDescription(NyDbDatabase* database, const std::wstring& name);
// The legacy channel defaults into a material open for write; always 1.
int resetLegacyChannels(NyDbMaterial* material);
