# Text fields on the text engine, style sheets and the embedded fonts.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedFonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HtmlDocumentBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextField.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextStyle.cpp
)
