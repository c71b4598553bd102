#pragma once
// Reading the mappers that a selection's objects and faces carry, and whether they agree.
#include "hostapi/db/geometry.h"
#include "hostapi/db/gi_mapper.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/status.h"

class NyDbEntity;

struct MappingReader {
  // The mapper found so far; the default mapper stands for none.
  NyGiMapper mapper;
  // 0 until a mapper fixes it, or the projection the caller requires.
  int projection = 0;
  bool stopAtFirst = false;
  // The extents frame of the object being read, for mappers kept in it.
  NyGeMatrix3d extentsFrame;
};

// eOk, eMismatch when the mapper disagrees with the ones read before, eUserBreak when the first was
// read and the reader stops there. The default mapper (no mapping) is passed over.
Korb::ErrorStatus accumulateMapper(MappingReader& reader, NyGiMapper mapper);
Korb::ErrorStatus readEntityMapper(MappingReader& reader, const NyDbEntity* entity);
Korb::ErrorStatus readSelectionMappers(const ads_name set, MappingReader& reader);
// The selection's common mapper: eOk with its projection and transform; eMismatch without one.
Korb::ErrorStatus readSelectionMapping(const ads_name set, int& projection, NyGeMatrix3d& transform,
                                       bool stopAtFirst);
// Under a write lock of the current document (eNoDocument without one): the selection's common
// transform (the pointer cleared when there is none) and, for a projection given or found, the frame
// fitted to the selection and prepared for it.
Korb::ErrorStatus GetSelectionMapping(const ads_name set, int& projection, NyGeMatrix3d*& transform,
                                      NyGeMatrix3d& frame);
