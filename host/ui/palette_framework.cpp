/*
 * Tracks the live palette sets and keeps the state of each in an XML file in the profile folder.
 * Saving lets the set write itself below a fresh root element and stores the text; loading parses
 * the file and hands its root back to the set. A file that cannot be parsed is moved out of the
 * way and reported, and the caller gets false. The walks over all sets use a copy of the list.
 */
#include "host/ui/palette_framework.h"

#include <algorithm>

#include "host/ed/command_line.h"
#include "host/msxml/dom_document.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

constexpr const wchar_t* kRootElement = L"PaletteSetState";

std::vector<CRyUiPaletteSet*>& sets() {
  // Allocated once and never freed, so sets destroyed during program exit can still unregister.
  static auto* live = new std::vector<CRyUiPaletteSet*>;
  return *live;
}

// Letters, digits and a few marks stay; anything else would be no portable file name.
std::wstring fileStem(const CRyUiPaletteSet& set) {
  std::wstring stem;
  if (set.HasToolId()) {
    wchar_t text[64] = {};
    // The braced GUID text takes 38 characters and a terminator, so the buffer has room to spare.
    StringFromGUID2(set.GetToolId(), text, 64);
    stem = text;
  } else {
    stem = set.GetName();
  }
  // A set without a tool id named "My Tools" gets the stem "My_Tools".
  for (wchar_t& c : stem) {
    const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                       c == L'{' || c == L'}' || c == L'-' || c == L'_';
    if (!plain) {
      c = L'_';
    }
  }
  return stem.empty() ? L"_" : stem;
}

CComPtr<IXMLDOMDocument> newDocument() {
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(Dom::createDocument(IXMLDOMDocument::iid, reinterpret_cast<void**>(&document)))) {
    return {};
  }
  return document;
}

// The line where the document's last load stopped (0 when it cannot be told).
long parseErrorLine(IXMLDOMDocument* document) {
  CComPtr<IXMLDOMParseError> error;
  long line = 0;
  if (document && SUCCEEDED(document->get_parseError(&error)) && error) error->get_line(&line);
  return line;
}

void setAside(const std::filesystem::path& file, long line) {
  std::filesystem::path aside = file;
  aside += ".damaged";
  // With an error code the rename reports failure without throwing. Once the file is moved, the
  // next load finds none and returns without repeating the message.
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  CommandLine::instance().print(
      formatText(L"\nThe palette state file %s is not well-formed XML (line %ld); the palette opens with its "
                 L"defaults. The file was kept as %s.\n",
                 file.wstring().c_str(), line, aside.wstring().c_str()));
}

}  // namespace

void registerPaletteSet(CRyUiPaletteSet* set) {
  if (std::find(sets().begin(), sets().end(), set) == sets().end()) {
    sets().push_back(set);
  }
}

void unregisterPaletteSet(CRyUiPaletteSet* set) {
  std::erase(sets(), set);
}

std::vector<CRyUiPaletteSet*> livePaletteSets() {
  return sets();
}

std::filesystem::path paletteStateFile(const CRyUiPaletteSet& set) {
  return profileFolder() / "Palettes" / (toUtf8(fileStem(set)) + ".xml");
}

bool savePaletteSetState(CRyUiPaletteSet& set) {
  CComPtr<IXMLDOMDocument> document = newDocument();
  CComPtr<IXMLDOMElement> root;
  if (!document || FAILED(document->createElement(CComBSTR(kRootElement), &root)) || !root) {
    return false;
  }
  CComPtr<IXMLDOMNode> appended;
  if (FAILED(document->appendChild(root, &appended))) {
    return false;
  }
  bool saved = false;
  try {
    // A failure or an exception here ends the save before anything is written, so the previous
    // file stays.
    saved = set.Save(root) != FALSE;
  } catch (...) {
    saved = false;
  }
  BSTR xml = nullptr;
  if (!saved || FAILED(document->get_xml(&xml)) || xml == nullptr) {
    return false;
  }
  const std::wstring text(xml, SysStringLen(xml));
  SysFreeString(xml);
  const std::filesystem::path file = paletteStateFile(set);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  return writeProfileFile(file, toUtf8(text));
}

bool loadPaletteSetState(CRyUiPaletteSet& set) {
  const std::filesystem::path file = paletteStateFile(set);
  std::string text;
  if (readProfileFile(file, text) != ReadStatus::kRead) {
    return false;
  }
  CComPtr<IXMLDOMDocument> document = newDocument();
  VARIANT_BOOL parsed = VARIANT_FALSE;
  // Malformed text makes loadXML return S_FALSE, which FAILED does not catch, so the parsed flag
  // has to be checked as well.
  if (!document || FAILED(document->loadXML(CComBSTR(fromUtf8(text)), &parsed)) || parsed != VARIANT_TRUE) {
    setAside(file, parseErrorLine(document));
    return false;
  }
  CComPtr<IXMLDOMElement> root;
  if (FAILED(document->get_documentElement(&root)) || !root) {
    setAside(file, 0);
    return false;
  }
  try {
    return set.Load(root) != FALSE;
  } catch (...) {
    return false;
  }
}

void savePaletteSetStates() {
  for (CRyUiPaletteSet* set : livePaletteSets()) {
    if (set->GetSafeHwnd() != nullptr) {
      savePaletteSetState(*set);
    }
  }
}

void tellPaletteSetsThemeChanged(bool dark) {
  for (CRyUiPaletteSet* set : livePaletteSets()) {
    // Sets without a window get the new theme too, so they have it when they open later. The theme
    // changes before OnThemeChanged, whose handlers can then read the new state.
    set->GetTheme()->SetDark(dark);
    if (set->GetSafeHwnd() != nullptr) {
      set->OnThemeChanged();
    }
  }
}

}  // namespace Korb
