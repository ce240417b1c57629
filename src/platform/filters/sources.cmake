# Filters and colour transforms of display objects, painted through offscreen layers.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BitmapFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilterRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlowTween.cpp
)
