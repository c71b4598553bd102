#pragma once
// What a drawable draws itself with once for every viewport: shells and meshes with the data of
// their edges, faces and vertices, polygons, the traits of what follows and the model transforms.
#include <cstdint>

#include "hostapi/gs/viewport_draw.h"

// Per-edge, per-face and per-vertex data of a shell or mesh; the arrays, when given, hold one entry
// per edge, face or vertex.
struct NyGiEdgeData {
  const short* colors = nullptr;
  const std::uint8_t* visibility = nullptr;
};
struct NyGiFaceData {
  const NyGeVector3d* normals = nullptr;
  const NyDbObjectId* materials = nullptr;
};
struct NyGiVertexData {
  const NyGeVector3d* normals = nullptr;
};

class NyGiWorldGeometry {
 public:
  virtual ~NyGiWorldGeometry() = default;
  virtual bool pushModelTransform(const NyGeMatrix3d& transform) = 0;
  virtual bool popModelTransform() = 0;
  virtual bool polygon(int count, const NyGePoint3d* points) = 0;
  // Faces as counts followed by vertex indices; with `generateNormals` the host shades it smooth
  // where no vertex normals are given.
  virtual bool shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize,
                     const std::int32_t* faceList, const NyGiEdgeData* edges, const NyGiFaceData* faces,
                     const NyGiVertexData* vertexData, bool generateNormals) = 0;
  // A grid of rows by columns of vertices, row by row.
  virtual bool mesh(std::uint32_t rows, std::uint32_t columns, const NyGePoint3d* vertices,
                    const NyGiEdgeData* edges, const NyGiFaceData* faces, const NyGiVertexData* vertexData,
                    bool generateNormals) = 0;
};

class NyGiWorldDraw {
 public:
  virtual ~NyGiWorldDraw() = default;
  virtual NyGiWorldGeometry* geometry() = 0;
  virtual NyGiSubEntityTraits* subEntityTraits() = 0;
};
