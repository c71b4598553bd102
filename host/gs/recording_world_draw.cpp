/*
 * Keeps a flat log of draw calls so that a caller can check afterwards what was drawn and under
 * which traits. Trait setters only change the current state, and each geometry call copies that
 * state into a new entry appended to the log. Pushes and pops share one depth counter, which is
 * what ties an entry to its nesting.
 */
#include "host/gs/recording_world_draw.h"

namespace Korb::Gs {

// The mapper is kept as a yes or no, so an entry holds no pointer to the caller's mapper.
RecordedWorldCall RecordingWorldDraw::start(RecordedWorldCall::Kind kind) const {
  RecordedWorldCall call;
  call.kind = kind;
  call.fill = fill_;
  call.material = material_;
  call.mapper = mapper_ != nullptr;
  call.depth = depth_;
  return call;
}

bool RecordingWorldDraw::pushModelTransform(const NyGeMatrix3d& transform) {
  RecordedWorldCall call = start(RecordedWorldCall::kPush);
  call.transform = transform;
  // Logged before the depth grows, so an outermost push has depth 0 and a polygon inside it depth
  // 1.
  calls_.push_back(call);
  ++depth_;
  return true;
}

bool RecordingWorldDraw::popModelTransform() {
  // An unmatched pop is refused and leaves no entry.
  if (depth_ == 0) return false;
  // Lowered before logging, so a pop carries the same depth as its push.
  --depth_;
  calls_.push_back(start(RecordedWorldCall::kPop));
  return true;
}

bool RecordingWorldDraw::polygon(int count, const NyGePoint3d* points) {
  RecordedWorldCall call = start(RecordedWorldCall::kPolygon);
  call.vertexCount = count;
  // The count is logged as given even when no points can be copied.
  if (points != nullptr && count > 0) call.points.assign(points, points + count);
  calls_.push_back(call);
  return true;
}

bool RecordingWorldDraw::shell(int vertexCount, const NyGePoint3d* vertices, int faceListSize,
                               const std::int32_t* /*faceList*/, const NyGiEdgeData* edges,
                               const NyGiFaceData* faces, const NyGiVertexData* vertexData,
                               bool generateNormals) {
  RecordedWorldCall call = start(RecordedWorldCall::kShell);
  call.vertexCount = vertexCount;
  call.faceListSize = faceListSize;
  if (vertices != nullptr && vertexCount > 0) call.points.assign(vertices, vertices + vertexCount);
  call.edgeData = edges != nullptr;
  call.faceData = faces != nullptr;
  call.vertexNormals = vertexData != nullptr && vertexData->normals != nullptr;
  call.generateNormals = generateNormals;
  calls_.push_back(call);
  return true;
}

bool RecordingWorldDraw::mesh(std::uint32_t rows, std::uint32_t columns, const NyGePoint3d* vertices,
                              const NyGiEdgeData* edges, const NyGiFaceData* faces,
                              const NyGiVertexData* vertexData, bool generateNormals) {
  RecordedWorldCall call = start(RecordedWorldCall::kMesh);
  call.rows = rows;
  call.columns = columns;
  call.vertexCount = int(rows * columns);
  // Points are copied row after row: 3 rows of 4 columns give 12.
  if (vertices != nullptr) call.points.assign(vertices, vertices + rows * columns);
  call.edgeData = edges != nullptr;
  call.faceData = faces != nullptr;
  call.vertexNormals = vertexData != nullptr && vertexData->normals != nullptr;
  call.generateNormals = generateNormals;
  calls_.push_back(call);
  return true;
}

}  // namespace Korb::Gs
