# The 3D scene layer: a thin scene graph over OpenGL ES 2.0 through Qt's
# QOpenGL* classes, drawn beneath the 2D display tree.
find_package(Qt6 REQUIRED COMPONENTS OpenGL)
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Object3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraLens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrbitController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ray3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaneGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureSize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapTexture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CubeTexture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureMaterial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorMaterial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointLight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkyBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegmentSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WireframeSphere.cpp
  ${CMAKE_CURRENT_LIST_DIR}/View3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageCompositor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OffscreenGl.cpp
)
target_link_libraries(platform PUBLIC Qt6::OpenGL)
