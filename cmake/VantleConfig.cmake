# An installed Vantle, for find_package(Vantle). A host compiles against the headers and loads the module at run time;
# it links against nothing of the module's.
#
#   Vantle::headers   an interface target that carries the include folder
#   Vantle::module    the module itself, for $<TARGET_FILE:Vantle::module>
#   Vantle_MODULE     the module's path
include(${CMAKE_CURRENT_LIST_DIR}/VantleTargets.cmake)
get_target_property(Vantle_MODULE Vantle::module LOCATION)
