# Files, HTTP, the download kit, the URL monitor, XML and configuration.
find_package(Qt6 REQUIRED COMPONENTS Network)
find_package(pugixml REQUIRED)

target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlMonitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlNode.cpp
)
target_link_libraries(platform PRIVATE Qt6::Network pugixml::pugixml)
