# The module NyDovrane.oxm. Its sources are built once as objects: the module links them with
# its exports, and the tests link them as a static library to reach the inner classes.
korb_sources(DOVRANE_SOURCES
  core render render/animation materials materials/mapper lighting lighting/background exchange)

add_library(dovrane_objects OBJECT ${DOVRANE_SOURCES})
set_target_properties(dovrane_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(dovrane_objects PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dovrane_objects PUBLIC korbhost_api LibXml2::LibXml2)

korb_host_module(NyDovrane NyDovrane.oxm $<TARGET_OBJECTS:dovrane_objects>)
target_link_libraries(NyDovrane PRIVATE dovrane_objects NySceneOE nydovrane_crx)
add_dependencies(NyDovrane NySceneRes)

add_library(dovrane_static STATIC $<TARGET_OBJECTS:dovrane_objects>)
target_link_libraries(dovrane_static PUBLIC dovrane_objects korbhost NySceneOE nydovrane_crx)
