#pragma once
// The swatch entity: the geometry a material swatch is rendered on, and its property-palette protocol.
#include "hostapi/db/entity.h"
#include "hostapi/db/property_filter_pe.h"
#include "hostapi/rx/rx_class.h"

class CNyDbMtlSwatchGeometry : public NyDbEntity {
 public:
  static NyRxObject* pseudoConstructor() { return new CNyDbMtlSwatchGeometry(); }
  static void setRuntimeClass(NyRxClass* runtimeClass) { runtimeClass_ = runtimeClass; }
  NyRxClass* isA() const override { return runtimeClass_; }

 private:
  static NyRxClass* runtimeClass_;
};

class NyDbMtlSwatchGeometryCustomizationPE : public NyDbPropertyFilterCustomizationPE {
 public:
  static NyRxObject* pseudoConstructor() { return new NyDbMtlSwatchGeometryCustomizationPE(); }
  static void setRuntimeClass(NyRxClass* runtimeClass) { runtimeClass_ = runtimeClass; }
  NyRxClass* isA() const override { return runtimeClass_ != nullptr ? runtimeClass_ : NyDbPropertyFilterCustomizationPE::desc(); }

 private:
  static NyRxClass* runtimeClass_;
};
