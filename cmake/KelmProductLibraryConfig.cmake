include("${CMAKE_CURRENT_LIST_DIR}/KelmProductLibraryTargets.cmake")
