include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/KelmProductLibrary)

install(TARGETS KelmProductLibrary EXPORT KelmProductLibrary FILE_SET HEADERS DESTINATION ${kelm_installed_headers})
install(EXPORT KelmProductLibrary NAMESPACE Kelm:: DESTINATION ${package_dir} FILE KelmProductLibraryTargets.cmake)
write_basic_package_version_file(KelmProductLibraryConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/KelmProductLibraryConfig.cmake ${PROJECT_BINARY_DIR}/KelmProductLibraryConfigVersion.cmake
    DESTINATION ${package_dir})

if(KELM_BUILD_EXAMPLES)
    # The program finds the library wherever the installed tree is moved.
    file(RELATIVE_PATH library_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
    set_target_properties(catalogue-to-ifc PROPERTIES INSTALL_RPATH $ORIGIN/${library_from_program})
    install(TARGETS catalogue-to-ifc)
endif()
