#pragma once
// A world draw context that records what a drawable draws: each call with its counts and data, the
// traits in force and the depth of the model transforms.
#include <vector>

#include "hostapi/gs/world_draw.h"

namespace Korb::Gs {

struct RecordedWorldCall {
  enum Kind { kPush, kPop, kPolygon, kShell, kMesh };
  Kind kind = kPolygon;
  int vertexCount = 0;     // polygons, shells; meshes: rows times columns
  int faceListSize = 0;    // shells
  std::uint32_t rows = 0;  // meshes
  std::uint32_t columns = 0;
  std::vector<NyGePoint3d> points;  // as given, in model coordinates
  bool edgeData = false;
  bool faceData = false;
  bool vertexNormals = false;
  bool generateNormals = false;
  NyGiFillType fill = kNyGiFillNever;
  NyDbObjectId material;
  bool mapper = false;
  NyGeMatrix3d transform;  // pushes: the transform pushed
  int depth = 0;           // model transforms in force
};

class KORB_API RecordingWorldDraw : public NyGiWorldDraw,
                                    private NyGiWorldGeometry,
                                    private NyGiSubEntityTraits {
 public:
  NyGiWorldGeometry* geometry() override { return this; }
  NyGiSubEntityTraits* subEntityTraits() override { return this; }
  const std::vector<RecordedWorldCall>& calls() const { return calls_; }
  const NyGiMapper* mapper() const { return mapper_; }
  int depth() const { return depth_; }

 private:
  bool pushModelTransform(const NyGeMatrix3d& transform) override;
  bool popModelTransform() override;
  bool polygon(int count, const NyGePoint3d* points) override;
  bool shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize, const std::int32_t* faceList,
             const NyGiEdgeData* edges, const NyGiFaceData* faces, const NyGiVertexData* vertexData,
             bool generateNormals) override;
  bool mesh(std::uint32_t rows, std::uint32_t columns, const NyGePoint3d* vertices, const NyGiEdgeData* edges,
            const NyGiFaceData* faces, const NyGiVertexData* vertexData, bool generateNormals) override;
  void setSelectionMarker(long) override {}
  void setTrueColor(const NyCmEntityColor&) override {}
  void setColor(unsigned short) override {}
  void setFillType(NyGiFillType fill) override { fill_ = fill; }
  void setLineWeight(int) override {}
  void setMaterial(const NyDbObjectId& materialId) override { material_ = materialId; }
  void setMapper(const NyGiMapper* mapper) override { mapper_ = mapper; }

  RecordedWorldCall start(RecordedWorldCall::Kind kind) const;

  std::vector<RecordedWorldCall> calls_;
  NyGiFillType fill_ = kNyGiFillNever;
  NyDbObjectId material_;
  const NyGiMapper* mapper_ = nullptr;
  int depth_ = 0;
};

}  // namespace Korb::Gs
