/*
 * Lets a property inspector show and edit one sun or sky value per object, with the property id
 * taken from a table row choosing the behaviour in nearly every method. After creation an object
 * needs its row and its container before it can be read or written. Reads open the sun through the
 * container and fill a variant. Writes resolve the sun's id, lock the document, change the sun and
 * then tell the connected sink. Reading the date also refreshes a position cache shared by all
 * these objects, from which azimuth, altitude and source vector are shown, so those three follow
 * the last date read.
 */
#include "lighting/sun_dyn_property.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "core/host_helpers.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/units_format.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/ed/document.h"
#include "hostapi/scene/sun_angle_calc.h"
#include "hostapi/win/locale_format.h"
#include "lighting/light_calendar_dlg.h"
#include "lighting/lighting_resources.h"
#include "lighting/sun_color_conversion.h"
#include "lighting/working_database_scope.h"

// The function-local static is built on the first call and is the one instance that every property
// object reads and writes.
SunPositionCache& sunPositionCache() {
  static SunPositionCache cache;
  return cache;
}

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180;

// The caller receives its own BSTR and must free it; the temporary CComBSTR releases only its own
// copy.
HRESULT copyText(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  return CComBSTR(text).CopyTo(out);
}

// Relies on the sky ids being one unbroken run from kSkyStatus to kSunDiskIntensity. A sun
// property numbered inside that run would be disabled outside photometric lighting.
bool isSkyProperty(int id) {
  return id >= kSkyStatus && id <= kSunDiskIntensity;
}

// This list decides both the conversion of a written value to a number and the use of the numeric
// edit control. A numeric property left out of it would reach its case in writeValue with number
// still 0.
bool isDoubleProperty(int id) {
  switch (id) {
    case kSunIntensity:
    case kSkyIntensity:
    case kSkyHaze:
    case kSkyHorizonHeight:
    case kSkyHorizonBlur:
    case kSunDiskScale:
    case kSkyGlowIntensity:
    case kSunDiskIntensity:
      return true;
    default:
      return false;
  }
}

// The sky parameters' illumination flag: the sky lights the scene.
bool illuminationOf(const NySkyParameters& sky) {
  return sky.skyStatus == 2;
}

// Switching off only lowers status 2 to 1. A status of 0 stays 0, so a sky that was not lighting
// the scene is not altered.
void setIllumination(NySkyParameters& sky, bool illumination) {
  if (illumination) {
    sky.skyStatus = 2;
  } else if (sky.skyStatus == 2) {
    sky.skyStatus = 1;
  }
}

// Index of the time list: 4 per hour, a started quarter counting as the next one.
int quarterHourIndex(const NyDbDate& time) {
  const int minute = time.minute();
  // Rounds up to the next quarter and ignores seconds: 10:00 gives 40, while 10:20 falls in the
  // second quarter and gives 4 * 10 + 2 = 42, which the list shows as 10:30.
  const int quarter = minute == 0 ? 0 : minute <= 15 ? 1 : minute <= 30 ? 2 : minute <= 45 ? 3 : 4;
  return 4 * time.hour() + quarter;
}

std::wstring shortDate(const NyDbDate& date) {
  // The third member is the day of the week, which GetDateFormatW ignores, so 0 will do. If
  // formatting fails, the zeroed buffer yields an empty string.
  const SYSTEMTIME time{static_cast<WORD>(date.year()),
                        static_cast<WORD>(date.month()),
                        0,
                        static_cast<WORD>(date.day()),
                        0,
                        0,
                        0,
                        0};
  wchar_t text[64] = {};
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, 64);
  return text;
}

std::wstring shortTime(int hour, int minute) {
  // The date is a fixed valid one, 1 January 2000, because only hour and minute reach the text.
  const SYSTEMTIME time{2000, 1, 0, 1, static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0};
  wchar_t text[64] = {};
  GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, 64);
  return text;
}

NyCmColor colorOfEntityColor(const NyCmEntityColor& colour) {
  return NyCmColor::fromRGB(colour.red(), colour.green(), colour.blue());
}

// The colour object the inspector shows, as an IDispatch variant.
HRESULT colorVariant(const NyCmColor& color, VARIANT* value) {
  CComPtr<INyCmColorObject> object;
  const HRESULT hr = object.CoCreateInstance(CLSID_NyCmColorObject, nullptr, CLSCTX_SERVER);
  if (FAILED(hr)) return hr;
  ComColorFromColor(object, color);
  // The old content is released only once the colour object exists, so a failed creation leaves
  // the variant as it was. Detach then hands the object's single reference to the variant.
  VariantClear(value);
  value->vt = VT_DISPATCH;
  value->pdispVal = object.Detach();
  return S_OK;
}

// The true colour a colour object names: a palette index becomes its palette colour.
bool entityColorOfVariant(const VARIANT& value, NyCmEntityColor& colour) {
  // The IDispatch and IUnknown pointers share the variant's union, so one null test on punkVal
  // covers both types.
  if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || value.punkVal == nullptr) return false;
  CComPtr<INyCmColorObject> object;
  if (FAILED(value.punkVal->QueryInterface(&object))) return false;
  NyCmColor color;
  if (FAILED(ColorFromComColor(object, color))) return false;
  if (color.isByColor()) {
    colour.setRGB(color.red(), color.green(), color.blue());
    return true;
  }
  // Only indices 1 to 255 are looked up in the palette. Any other colour that is not a true colour
  // is refused, and the caller's colour stays unchanged.
  if (color.isByACI() && color.colorIndex() >= 1 && color.colorIndex() <= 255) {
    const unsigned long rgb = nyedGetRGB(color.colorIndex());
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255.
    colour.setRGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return true;
  }
  return false;
}

bool doubleOfVariant(const VARIANT& value, double& number) {
  CComVariant converted;
  // Numbers that arrive as text are converted too. Infinity and NaN are refused here because the
  // later range tests do not all exclude them: the horizon height has no range test.
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8)) || !std::isfinite(converted.dblVal))
    return false;
  number = converted.dblVal;
  return true;
}

bool longOfVariant(const VARIANT& value, LONG& number) {
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return false;
  number = converted.lVal;
  return true;
}

bool boolOfVariant(const VARIANT& value, bool& flag) {
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BOOL))) return false;
  // Any nonzero value counts as true, not just VARIANT_TRUE, which is -1.
  flag = converted.boolVal != 0;
  return true;
}

std::wstring angleText(double degrees, bool raw) {
  std::wstring text;
  // The unit and precision settings are read on each call, so a changed setting shows at the next
  // read. The formatting functions get radians, hence the conversion from the cached degrees.
  const int unit = getIntSysVar(L"AUNITS"), precision = getIntSysVar(L"AUPREC");
  if (raw) {
    nydbRawAngToS(degrees * kDegreesToRadians, unit, precision, text);
  } else {
    nydbAngToS(degrees * kDegreesToRadians, unit, precision, text);
  }
  return text;
}

std::wstring realText(double value) {
  std::wstring text;
  nydbRToS(value, getIntSysVar(L"LUNITS"), getIntSysVar(L"LUPREC"), text);
  return text;
}

bool inRange(double value, double low, double high) {
  return value >= low && value <= high;
}

// Reads the sun's sky parameters, lets `change` alter one value, and sets them back.
template <typename Change>
HRESULT changeSky(NyDbSun& sun, Change change) {
  // The whole parameter set is read first so that writing it back keeps the values that were not
  // edited. When the change callback returns false nothing is written, which is how an
  // out-of-range number is rejected.
  NySkyParameters sky;
  if (sun.skyParameters(sky) != 0) return E_FAIL;
  if (!change(sky)) return E_FAIL;
  return sun.setSkyParameters(sky) == 0 ? S_OK : E_FAIL;
}

}  // namespace

CNySunDynProperty::CNySunDynProperty() {
  // The copy stops before the table's closing entry, and the line after the loop adds one again.
  // The terminator must stay last, because the category functions get a bare pointer with no
  // length.
  for (const CATEGORY_ENTRY* entry = SunCategoryTable; entry->categoryId != -1; ++entry)
    categories_.push_back(*entry);
  categories_.push_back({-1, 0, 0, -1, -1});
  for (const CATCMDBTN_ENTRY* entry = SunCommandButtonTable; entry->categoryId != -1; ++entry) {
    commandButtons_.push_back(*entry);
  }
  commandButtons_.push_back({-1, 0, nullptr, 0, 0, 0, nullptr});
}

CNySunDynProperty::~CNySunDynProperty() {
  // The sink is the only counted reference held here. The container is a plain pointer, neither
  // counted nor released, so it must outlive its use by this object.
  if (sink_ != nullptr) sink_->Release();
}

CNySunDynProperty* CNySunDynProperty::create() {
  auto* made = new (std::nothrow) CNySunDynProperty();
  // The count starts at 0, so this AddRef creates the caller's reference; one matching Release
  // deletes the object.
  if (made != nullptr) made->AddRef();
  return made;
}

// The name and description are loaded once here and served from memory afterwards. Until a row is
// set, the property id is -1 and most operations answer E_NOTIMPL.
void CNySunDynProperty::setRow(const SunPropertyRow& row) {
  category_ = row.category;
  propertyId_ = row.propertyId;
  valueType_ = row.valueType;
  nameId_ = row.nameId;
  descriptionId_ = row.descriptionId;
  displayName_ = lightingString(nameId_);
  description_ = lightingString(descriptionId_);
}

HRESULT CNySunDynProperty::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  // Each interface base has its own IUnknown part, so the casts pick the right pointer for each
  // id. IUnknown must keep mapping to the same base, since COM clients compare that pointer to
  // tell whether two objects are the same.
  if (iid == IID_IUnknown || iid == IDynamicProperty2::iid) {
    *object = static_cast<IDynamicProperty2*>(this);
  } else if (iid == IDynamicEnumProperty::iid) {
    *object = static_cast<IDynamicEnumProperty*>(this);
  } else if (iid == INyPiCategorizeProperties::iid) {
    *object = static_cast<INyPiCategorizeProperties*>(this);
  } else if (iid == INyPiPropertyDisplay::iid) {
    *object = static_cast<INyPiPropertyDisplay*>(this);
  } else if (iid == IDynamicDialogProperty::iid) {
    *object = static_cast<IDynamicDialogProperty*>(this);
  } else if (iid == INyPiEditSpinCtrl::iid) {
    *object = static_cast<INyPiEditSpinCtrl*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG CNySunDynProperty::Release() {
  // The count is kept in a local because the member no longer exists after the delete.
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

// Every property returns the same GUID, so it cannot serve to tell one property from another.
HRESULT CNySunDynProperty::GetGUID(GUID* id) {
  if (id == nullptr) return E_POINTER;
  *id = kNyOpmDynamicPropertyGuid;
  return S_OK;
}

HRESULT CNySunDynProperty::GetDisplayName(BSTR* name) {
  return copyText(displayName_, name);
}

HRESULT CNySunDynProperty::IsPropertyEnabled(IUnknown*, BOOL* enabled) {
  if (enabled == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_FAIL;
  if (container_->database() == nullptr) {
    *enabled = FALSE;
    return E_FAIL;
  }
  *enabled = isSkyProperty(propertyId_) && !container_->isPhotometric() ? FALSE : TRUE;
  return S_OK;
}

HRESULT CNySunDynProperty::IsPropertyReadOnly(BOOL* readOnly) {
  if (readOnly == nullptr) return E_POINTER;
  if (container_ == nullptr || nyDocManagerPtr()->mdiActiveDocument() == nullptr) return E_FAIL;
  // Paper space shows the sun of no view.
  if (getIntSysVar(L"TILEMODE") == 0 && getIntSysVar(L"CVPORT") == 1) {
    *readOnly = TRUE;
    return S_OK;
  }
  // Reached only outside the paper space case above, which makes every property read-only whatever
  // its id.
  switch (propertyId_) {
    // In photometric lighting readValue shows a computed colour instead of the stored one, so an
    // edit of the stored colour would not appear.
    case kSunColor:
      *readOnly = container_->isPhotometric() ? TRUE : FALSE;
      break;
    // These three are results of date, time and place. writeValue accepts a write to them but
    // changes nothing.
    case kSunAzimuth:
    case kSunAltitude:
    case kSunSourceVector:
      *readOnly = TRUE;
      break;
    case kSkyStatus:
      *readOnly = container_->isSkyStatusReadOnly() ? TRUE : FALSE;
      break;
    default:
      *readOnly = FALSE;
      break;
  }
  return S_OK;
}

HRESULT CNySunDynProperty::GetDescription(BSTR* description) {
  return copyText(description_, description);
}

HRESULT CNySunDynProperty::GetCurrentValueName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  // Only the three colour properties name a value; the others answer E_NOTIMPL.
  if (propertyId_ != kSunColor && propertyId_ != kSkyGroundColor && propertyId_ != kSkyNightColor)
    return E_NOTIMPL;
  return copyText(L"KORB_COLORSTATIC", name);
}

HRESULT CNySunDynProperty::GetCurrentValueType(VARTYPE* type) {
  if (type == nullptr) return E_POINTER;
  *type = valueType_;
  return S_OK;
}

HRESULT CNySunDynProperty::GetCurrentValueData(IUnknown*, VARIANT* value) {
  // Exceptions must not cross the COM boundary, so memory failures and COM errors become result
  // codes here and in SetCurrentValueData.
  try {
    return getValue(value);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const _com_error& error) {
    return error.Error();
  }
}

HRESULT CNySunDynProperty::SetCurrentValueData(IUnknown*, const VARIANT value) {
  try {
    return setValue(value);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const _com_error& error) {
    return error.Error();
  }
}

HRESULT CNySunDynProperty::getValue(VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  // Reading is refused unless the active document's database is the working one. setValue has no
  // such test and instead notes whether the container's database is the working one.
  if (container_ == nullptr || !isActiveDocumentWorkingDatabase()) return E_FAIL;
  NyDbObjectPointer<NyDbSun> sun;
  container_->openSun(sun);
  NyDbDatabase* database = container_->database();
  if (sun.object() == nullptr || database == nullptr ||
      nydbHostApplicationServices()->workingDatabase() == nullptr) {
    return E_FAIL;
  }
  const WorkingDatabaseScope working(database);
  // The value is read into a local variant and handed over only on success, so a failed read
  // leaves the caller's variant untouched.
  CComVariant read;
  const HRESULT hr = readValue(*sun.object(), &read);
  if (FAILED(hr)) return hr;
  return read.Detach(value);
}

HRESULT CNySunDynProperty::readValue(NyDbSun& sun, VARIANT* value) {
  NySkyParameters sky;
  // A failed sky read is not an error yet, since most sun properties do not need it. Sky numbers
  // then show 0 and sky colours black, while the sky status and the photometric sun colour fail.
  const bool skyRead = sun.skyParameters(sky) == 0;
  switch (propertyId_) {
    case kSunStatus:
      value->vt = VT_I4;
      // The list index is the reverse of a flag: 0 means on and 1 means off. writeValue and
      // GetPropValueName use the same order.
      value->lVal = sun.isOn() ? 0 : 1;
      return S_OK;
    case kSunIntensity:
      value->vt = VT_R8;
      value->dblVal = sun.intensity();
      return S_OK;
    case kSunColor: {
      if (!container_->isPhotometric()) return colorVariant(colorOfEntityColor(sun.sunColor()), value);
      if (!skyRead) return E_FAIL;
      const NyGiColorRGB light = sun.sunColorPhotometric(1.0);
      // Channels are scaled from 0..1 to 0..255 and truncated: 0.5 becomes 127.
      return colorVariant(NyCmColor::fromRGB(static_cast<std::uint8_t>(light.red * 255),
                                             static_cast<std::uint8_t>(light.green * 255),
                                             static_cast<std::uint8_t>(light.blue * 255)),
                          value);
    }
    case kSunDate: {
      // The position is calculated as a side effect of reading the date. If the calculation fails,
      // the cache keeps its earlier values and the date is still returned.
      const NyDbDate date = sun.dateTime();
      NySunAngles angles;
      if (container_->database() != nullptr &&
          SunAngleCalc::runSunAngleCalc(date, sun.isDayLightSavingsOn(), LightingUtil::currentPlace(),
                                        angles) == 0) {
        sunPositionCache() = {angles.azimuth, angles.altitude, angles.sourceVector};
      }
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocString(shortDate(date).c_str());
      return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    case kSunTime:
      value->vt = VT_I4;
      value->lVal = quarterHourIndex(sun.dateTime());
      return S_OK;
    case kSunDaylightSaving:
      value->vt = VT_BOOL;
      value->boolVal = sun.isDayLightSavingsOn() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case kSunAzimuth:
    case kSunAltitude:
    case kSunSourceVector: {
      // Nothing is calculated here, so the date must be read first for these values to match the
      // current sun.
      const SunPositionCache& cache = sunPositionCache();
      std::wstring text;
      if (propertyId_ == kSunAzimuth) {
        text = angleText(cache.azimuth, false);
      } else if (propertyId_ == kSunAltitude) {
        text = angleText(cache.altitude, true);
      } else {
        text = realText(cache.sourceVector.x) + L"," + realText(cache.sourceVector.y) + L"," +
               realText(cache.sourceVector.z);
        // Caps the three joined coordinates at 399 characters.
        text.resize(std::min<std::size_t>(text.size(), 399));
      }
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    case kSkyStatus: {
      unsigned type = 5;
      if (!skyRead || !container_->backgroundType(type)) return E_FAIL;
      value->vt = VT_I4;
      value->lVal =
          static_cast<LONG>(container_->skyStatusIndexFromType(static_cast<int>(type), illuminationOf(sky)));
      return S_OK;
    }
    case kSkyIntensity:
    case kSkyHaze:
    case kSkyHorizonHeight:
    case kSkyHorizonBlur:
    case kSunDiskScale:
    case kSkyGlowIntensity:
    case kSunDiskIntensity: {
      value->vt = VT_R8;
      value->dblVal = 0.0;
      if (!skyRead) return S_OK;
      const double values[] = {sky.skyIntensity, sky.haze,          sky.horizonHeight, sky.horizonBlur,
                               sky.sunDiskScale, sky.glowIntensity, sky.diskIntensity};
      // Maps two runs of consecutive ids onto the array, skipping the colour ids between them.
      // kSkyIntensity gives slot 0, and kSunDiskScale gives 0 + 4 = 4, the sunDiskScale entry.
      // Renumbering the ids or reordering the array would show the wrong value.
      const int slot =
          propertyId_ <= kSkyHorizonBlur ? propertyId_ - kSkyIntensity : propertyId_ - kSunDiskScale + 4;
      value->dblVal = values[slot];
      return S_OK;
    }
    case kSkyGroundColor:
    case kSkyNightColor: {
      const NyCmEntityColor fallback{0, 0, 0};
      const NyCmEntityColor colour = !skyRead                         ? fallback
                                     : propertyId_ == kSkyGroundColor ? sky.groundColor
                                                                      : sky.nightColor;
      return colorVariant(colorOfEntityColor(colour), value);
    }
    default:
      return E_NOTIMPL;
  }
}

HRESULT CNySunDynProperty::setValue(const VARIANT& value) {
  if (container_ == nullptr) return E_FAIL;
  NyDbDatabase* database = container_->database();
  if (database == nullptr) return E_FAIL;
  // Compared before the scope object below is created, so it reflects the working database the
  // caller had. It later decides whether turning the sun on may show the warning.
  const bool documentMode = database == nydbHostApplicationServices()->workingDatabase();
  const WorkingDatabaseScope working(database);
  NyDbObjectId sunId;
  if (container_->sunId(sunId) != 0) return E_FAIL;
  const NyAxDocLock lock(database);
  const HRESULT hr = writeValue(sunId, value, documentMode);
  if (FAILED(hr)) return hr;
  // Runs only after a successful write, while the document lock and the working database scope are
  // still held, so whatever the sink does in OnChanged happens under both.
  notifyChanged();
  return S_OK;
}

HRESULT CNySunDynProperty::writeValue(const NyDbObjectId& sunId, const VARIANT& value, bool documentMode) {
  switch (propertyId_) {
    // Success without a change: the sun is not opened, but setValue still notifies the sink, which
    // lets the inspector refresh.
    case kSunDate:
    case kSunAzimuth:
    case kSunAltitude:
    case kSunSourceVector:
      return S_OK;
    case kSkyStatus:
      break;
    default:
      // Unknown ids are turned away before the sun is opened for writing. This test treats
      // kSunDiskIntensity as the highest id.
      if (propertyId_ < 0 || propertyId_ > kSunDiskIntensity) return E_NOTIMPL;
      break;
  }
  if (propertyId_ == kSkyStatus) {
    LONG index = 0;
    if (!longOfVariant(value, index)) return E_FAIL;
    bool illumination = false;
    {
      // The inner block closes this read access before the container is called and before the sun
      // is opened again for writing.
      NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
      NySkyParameters sky;
      if (sun.openStatus() != 0 || sun->skyParameters(sky) != 0) return E_FAIL;
      illumination = illuminationOf(sky);
    }
    unsigned current = 5;
    container_->backgroundType(current);
    // Starts from the current type, so the background stays as it is unless the chosen index
    // changes it.
    unsigned chosen = current;
    container_->typeFromSkyStatusIndex(index, chosen, illumination);
    // The background is replaced only when the choice moves into or out of the sky type. Switching
    // between sky with and without illumination leaves it alone and changes just the flag below.
    if ((current == kSkyBackgroundType) != (chosen == kSkyBackgroundType))
      container_->setBackgroundType(chosen);
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
    if (sun.openStatus() != 0) return E_FAIL;
    return changeSky(*sun.object(), [&](NySkyParameters& sky) {
      setIllumination(sky, illumination);
      return true;
    });
  }

  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForWrite);
  if (sun.openStatus() != 0) return E_FAIL;
  double number = 0;
  const bool isNumber = isDoubleProperty(propertyId_) && doubleOfVariant(value, number);
  // A value that cannot be read as a finite number ends the write here, so the numeric cases below
  // can use number directly.
  if (isDoubleProperty(propertyId_) && !isNumber) return E_FAIL;
  switch (propertyId_) {
    case kSunStatus: {
      LONG status = 0;
      if (!longOfVariant(value, status)) return E_FAIL;
      // Index 0 is the "on" entry. The warning is asked for only on a change from off to on, so
      // choosing "on" again stays silent.
      const bool on = status == 0;
      // Only the drawing's own sun warns; the preview's sun is the dialog's business.
      if (on && !sun->isOn() && documentMode && DovraneCRX::PopupSunWarningDlg() == 2) return E_FAIL;
      return sun->setOn(on) == 0 ? S_OK : E_FAIL;
    }
    case kSunIntensity:
      // A negative intensity is raised to 0 and accepted: -5 is stored as 0. The sky intensity
      // below rejects negative input instead.
      return sun->setIntensity(std::max(number, 0.0)) == 0 ? S_OK : E_FAIL;
    case kSunColor: {
      NyCmEntityColor colour;
      if (!entityColorOfVariant(value, colour)) return E_FAIL;
      return sun->setSunColor(colour) == 0 ? S_OK : E_FAIL;
    }
    case kSunTime: {
      LONG index = 0;
      if (!longOfVariant(value, index) || index < 0 || index > 95) return E_FAIL;
      NyDbDate dateTime = sun->dateTime();
      // Turns the list index back into a time: 42 gives hour 42 / 4 = 10 and minute 2 * 15 = 30.
      // The date part is kept and the seconds become 0.
      if (dateTime.setTime(index / 4, (index % 4) * 15, 0) != 0 || sun->setDateTime(dateTime) != 0)
        return E_FAIL;
      NySunAngles angles;
      // Must follow setDateTime, because the call gets the sun itself and needs the new time in
      // it.
      LightingUtil::SetSunAngle(*sun.object(), angles);
      return S_OK;
    }
    case kSunDaylightSaving: {
      bool on = false;
      if (!boolOfVariant(value, on) || sun->setDayLightSavingsOn(on) != 0) return E_FAIL;
      NySunAngles angles;
      // Called after the flag is stored, for the same reason as with the time.
      LightingUtil::SetSunAngle(*sun.object(), angles);
      return S_OK;
    }
    case kSkyIntensity:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        // The comma expression assigns and then yields true, so a valid 0 is not mistaken for a
        // rejection. The assignment is skipped when the test fails.
        return number >= 0 && (sky.skyIntensity = number, true);
      });
    case kSkyHaze:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        return inRange(number, 0, 15) && (sky.haze = number, true);
      });
    case kSkyHorizonHeight:
      return changeSky(*sun.object(),
                       [&](NySkyParameters& sky) { return (sky.horizonHeight = number, true); });
    case kSkyHorizonBlur:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        return inRange(number, 0, 10) && (sky.horizonBlur = number, true);
      });
    case kSkyGroundColor:
    case kSkyNightColor: {
      NyCmEntityColor colour;
      if (!entityColorOfVariant(value, colour)) return E_FAIL;
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        (propertyId_ == kSkyGroundColor ? sky.groundColor : sky.nightColor) = colour;
        return true;
      });
    }
    case kSunDiskScale:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        return inRange(number, 0, 25) && (sky.sunDiskScale = number, true);
      });
    case kSkyGlowIntensity:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        return inRange(number, 0, 25) && (sky.glowIntensity = number, true);
      });
    case kSunDiskIntensity:
      return changeSky(*sun.object(), [&](NySkyParameters& sky) {
        return inRange(number, 0, 25) && (sky.diskIntensity = number, true);
      });
    default:
      return E_NOTIMPL;
  }
}

void CNySunDynProperty::notifyChanged() {
  if (sink_ != nullptr) sink_->OnChanged(this);
}

HRESULT CNySunDynProperty::Connect(IDynamicPropertyNotify2* sink) {
  // Connecting the same sink again must not add a second reference, as only one is released later.
  if (sink == sink_) return S_OK;
  // The new sink is referenced before the old one is released, so the old one's release cannot end
  // the new one.
  if (sink != nullptr) sink->AddRef();
  if (sink_ != nullptr) sink_->Release();
  sink_ = sink;
  return S_OK;
}

HRESULT CNySunDynProperty::Disconnect() {
  if (sink_ != nullptr) sink_->Release();
  sink_ = nullptr;
  return S_OK;
}

namespace {

// The sky status choices a list of that many shows.
std::vector<UINT> skyStatusStrings(unsigned count) {
  // An index has no fixed meaning: entry 0 is string 2704 in a list of three but 2705 in a list of
  // two. The container's conversions between index and background type must use the same order for
  // each count.
  if (count == 3) return {2704, 2705, 2703};
  if (count == 2) return {2705, 2703};
  if (count == 1) return {2704};
  return {};
}

}  // namespace

HRESULT CNySunDynProperty::GetNumPropertyValues(LONG* count) {
  if (count == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_FAIL;
  switch (propertyId_) {
    case kSunStatus:
      *count = 2;
      return S_OK;
    case kSunTime:
      *count = 96;
      // 24 hours of 4 quarters, matching the limit of 95 used for names and writes.
      return S_OK;
    case kSkyStatus:
      *count = static_cast<LONG>(container_->skyStatusCount());
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

HRESULT CNySunDynProperty::GetPropValueName(LONG index, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_FAIL;
  switch (propertyId_) {
    case kSunStatus:
      if (index != 0 && index != 1) return E_INVALIDARG;
      return copyText(lightingString(index == 0 ? 2875 : 2874), name);
    case kSunTime:
      if (index < 0 || index > 95) return E_INVALIDARG;
      // Index 0 is 0:00 and index 95 is 23:45, shown in the user's locale format.
      return copyText(shortTime(index / 4, (index % 4) * 15), name);
    case kSkyStatus: {
      const std::vector<UINT> strings = skyStatusStrings(container_->skyStatusCount());
      // An empty list, from a count outside 1 to 3, refuses every index.
      if (index < 0 || index >= static_cast<LONG>(strings.size())) return E_INVALIDARG;
      return copyText(lightingString(strings[static_cast<std::size_t>(index)]), name);
    }
    default:
      return E_NOTIMPL;
  }
}

HRESULT CNySunDynProperty::GetPropValueData(LONG index, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_FAIL;
  if (propertyId_ == kSunStatus || propertyId_ == kSunTime || propertyId_ == kSkyStatus) {
    VariantClear(value);
    value->vt = VT_I4;
    // An entry's value is its own index, the same number readValue returns and writeValue takes
    // back. For other properties the variant is left as it was.
    value->lVal = index;
  }
  return S_OK;
}

HRESULT CNySunDynProperty::GetCategory(LONG* category) {
  if (category == nullptr) return E_POINTER;
  *category = category_;
  return S_OK;
}

HRESULT CNySunDynProperty::GetCategoryName(LONG category, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  // S_FALSE from the host's map leads on to this object's own category table.
  if (NyOpmGetCategoryNameFromMap(nullptr, category, name) != S_FALSE) return S_OK;
  return NyOpmGetCategoryName(categories_.data(), category, lightingResources(), name);
}

HRESULT CNySunDynProperty::GetCategoryDescription(LONG category, BSTR* description) {
  return NyOpmGetCategoryDescription(categories_.data(), category, lightingResources(), description);
}

HRESULT CNySunDynProperty::GetCategoryWeight(LONG category, LONG* weight) {
  return NyOpmGetCategoryWeight(categories_.data(), category, weight);
}

HRESULT CNySunDynProperty::GetParentCategory(LONG category, LONG* parent) {
  return NyOpmGetParentCategory(categories_.data(), category, parent);
}

HRESULT CNySunDynProperty::GetUniqueID(BSTR* id) {
  return copyText(L"GeneralID", id);
}

HRESULT CNySunDynProperty::GetCommandButtons(LONG category, VARIANT* buttons) {
  if (buttons == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_FAIL;
  // The button needs all three: the sky category, the sky status property and a container that
  // offers it. The other properties of that category answer E_NOTIMPL.
  if (category != kSkyCategory || propertyId_ != kSkyStatus || !container_->offersSkyCommandButton()) {
    return E_NOTIMPL;
  }
  return NyOpmGetCategoryCommandButtons(commandButtons_.data(), category, lightingResources(), buttons);
}

HRESULT CNySunDynProperty::GetResourceInstance(HINSTANCE* instance) {
  if (instance == nullptr) return E_POINTER;
  *instance = lightingResources();
  return S_OK;
}

HRESULT CNySunDynProperty::GetCustomPropertyCtrl(LONG, BSTR* progId) {
  if (progId == nullptr) return E_POINTER;
  if (!isDoubleProperty(propertyId_)) return E_NOTIMPL;
  wchar_t text[kGuidTextCapacity] = {};
  // The control is named by its class id in text form rather than by a readable program name.
  StringFromGUID2(CLSID_NyPiNumericEdit, text, kGuidTextCapacity);
  return copyText(text, progId);
}

HRESULT CNySunDynProperty::GetPropertyIcon(void**) {
  return E_NOTIMPL;
}

HRESULT CNySunDynProperty::GetPropTextColor(COLORREF*) {
  return E_NOTIMPL;
}

HRESULT CNySunDynProperty::IsFullView(BOOL*, UINT*) {
  return E_NOTIMPL;
}

HRESULT CNySunDynProperty::GetPropertyWeight(LONG*) {
  return E_NOTIMPL;
}

HRESULT CNySunDynProperty::GetCustomDialogProc(NyOpmDialogProc* procedure) {
  if (procedure == nullptr) return E_POINTER;
  // The date is the only property with a dialog of its own; writeValue ignores a date given
  // directly.
  if (propertyId_ != kSunDate) return E_NOTIMPL;
  *procedure = &ShowSunDateCalendar;
  return S_OK;
}

HRESULT CNySunDynProperty::GetSpinRange(double* minimum, double* maximum, double* step) {
  if (minimum == nullptr || maximum == nullptr || step == nullptr) return E_POINTER;
  // The limits repeat the ranges writeValue enforces, such as 0 to 15 for haze and 0 to 10 for
  // blur. Change both together, or the spinner will offer values that the write rejects.
  switch (propertyId_) {
    case kSunIntensity:
    case kSkyIntensity:
      *minimum = 0, *maximum = DBL_MAX, *step = 1.0;
      return S_OK;
    case kSkyHaze:
      *minimum = 0, *maximum = 15.0, *step = 1.0;
      return S_OK;
    case kSkyHorizonHeight:
      *minimum = -DBL_MAX, *maximum = DBL_MAX, *step = 1.0;
      return S_OK;
    case kSkyHorizonBlur:
      *minimum = 0, *maximum = 10.0, *step = 0.1;
      return S_OK;
    case kSunDiskScale:
    case kSkyGlowIntensity:
    case kSunDiskIntensity:
      *minimum = 0, *maximum = 25.0, *step = 1.0;
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

HRESULT CNySunDynProperty::GetSpinFormat(BSTR*) {
  return E_NOTIMPL;
}

HRESULT CNySunDynProperty::HasSpinCtrl(BOOL* has) {
  if (has == nullptr) return E_POINTER;
  *has = TRUE;
  return S_OK;
}

HRESULT CNySunDynProperty::AllowsNegative(BOOL* allows) {
  if (allows == nullptr) return E_POINTER;
  if (container_ == nullptr) return E_NOTIMPL;
  *allows = propertyId_ == kSkyHorizonHeight ? TRUE : FALSE;
  return S_OK;
}
