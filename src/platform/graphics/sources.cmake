# Named editor graphics (SVG files in assets/graphics/), frame clips and the
# machine-independent random sequence behind bitmap noise.
find_package(Qt6 REQUIRED COMPONENTS Svg Xml)
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FrameClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicPart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedGraphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeededRandom.cpp
)
target_link_libraries(platform PUBLIC Qt6::Svg Qt6::Xml)
