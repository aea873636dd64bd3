# What a host's build needs of an installed Vantle, for pkg-config and for CMake: where the headers are, and the path
# of the module that the host loads at run time. A host links against nothing of the module's.
include(CMakePackageConfigHelpers)

set(vantle_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantle)
set(vantle_pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set_target_properties(vantle_headers PROPERTIES EXPORT_NAME headers)
set_target_properties(vantle PROPERTIES EXPORT_NAME module)
install(TARGETS vantle_headers EXPORT VantleTargets)
install(EXPORT VantleTargets NAMESPACE Vantle:: DESTINATION ${vantle_package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantleConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/VantleConfig.cmake ${PROJECT_BINARY_DIR}/VantleConfigVersion.cmake DESTINATION ${vantle_package_dir})

if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(vantle_pc_prefix ${CMAKE_INSTALL_PREFIX})
  set(vantle_pc_libdir ${CMAKE_INSTALL_FULL_LIBDIR})
  set(vantle_pc_includedir ${CMAKE_INSTALL_FULL_INCLUDEDIR})
else()
  # Up from the file's own folder, so that the installed tree may be moved, or installed with another --prefix.
  file(RELATIVE_PATH vantle_pc_up /prefix/${vantle_pkgconfig_dir} /prefix)
  string(REGEX REPLACE "/$" "" vantle_pc_up ${vantle_pc_up})
  set(vantle_pc_prefix "\${pcfiledir}/${vantle_pc_up}")
  set(vantle_pc_libdir "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(vantle_pc_includedir "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(cmake/vantle.pc.in ${PROJECT_BINARY_DIR}/vantle.pc.configured @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/vantle.pc INPUT ${PROJECT_BINARY_DIR}/vantle.pc.configured)
install(FILES ${PROJECT_BINARY_DIR}/vantle.pc DESTINATION ${vantle_pkgconfig_dir})
