#pragma once
// The mapper gizmos' runtime classes and factories, registered at load and removed at unload.

inline constexpr const wchar_t* kPlanarGizmoId = L"Torvelin.Plandor.Gizmo.MaterialMapper.Planar";
inline constexpr const wchar_t* kBoxGizmoId = L"Torvelin.Plandor.Gizmo.MaterialMapper.Box";
inline constexpr const wchar_t* kSphericalGizmoId = L"Torvelin.Plandor.Gizmo.MaterialMapper.Spherical";
inline constexpr const wchar_t* kCylindricalGizmoId = L"Torvelin.Plandor.Gizmo.MaterialMapper.Cylindrical";

// Only when the host has a gizmo service.
void RegisterMaterialMapperGizmos();
void UnregisterMaterialMapperGizmos();
